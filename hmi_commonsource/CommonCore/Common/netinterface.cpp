/*
 * Asks the kernel for an interface's address through an ioctl on a datagram socket, which serves
 * only as a handle: nothing is sent.
 */
#include "hmi_commonsource/CommonCore/Common/netinterface.h"

#include <arpa/inet.h>
#include <cstring>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform {

QString interfaceIPv4Address(const QString &interfaceName)
{
    const QByteArray name = interfaceName.toLocal8Bit();
    // IFNAMSIZ counts the terminating null, so a name must be shorter; the zeroed request below
    // then supplies that null.
    if (name.isEmpty() || name.size() >= IFNAMSIZ)
        return QString();
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return QString();
    struct ifreq request;
    std::memset(&request, 0, sizeof(request));
    request.ifr_addr.sa_family = AF_INET;
    std::memcpy(request.ifr_name, name.constData(), size_t(name.size()));
    QString address;
    // A failed call leaves the address empty, and the socket is closed either way.
    if (::ioctl(fd, SIOCGIFADDR, &request) == 0) {
        const auto *in = reinterpret_cast<const struct sockaddr_in *>(&request.ifr_addr);
        char text[INET_ADDRSTRLEN] = {};
        if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text)))
            address = QString::fromLatin1(text);
    }
    ::close(fd);
    return address;
}

} // namespace Platform
