#pragma once

#include <QString>

#include <atomic>
#include <thread>

// A TCP relay on 127.0.0.1 that holds every byte for a fixed time in each direction
// before passing it on: a network with that one-way delay, in user space, for peers on
// loopback. Connections to port() are relayed to the target port; it runs in a thread
// of its own until stop().
class DelayProxy
{
public:
    DelayProxy() = default;
    ~DelayProxy();
    DelayProxy(const DelayProxy &) = delete;
    DelayProxy &operator=(const DelayProxy &) = delete;

    bool start(int targetPort, int delayMs, QString *error);
    void stop();
    int port() const { return m_port; }

private:
    void run();

    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    int m_targetPort = 0;
    int m_delayMs = 0;
    std::atomic<bool> m_stop {false};
    std::thread m_thread;
};
