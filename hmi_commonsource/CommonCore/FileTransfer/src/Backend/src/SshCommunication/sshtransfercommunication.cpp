/*
 * Moves files to and from a server over SFTP on top of one SSH session. connect() sets the
 * options, opens the connection, checks the host key and only then sends the password; a failure
 * on the way frees the session again. Each transfer or listing opens its own SFTP session on that
 * connection and frees it at the end. SFTP calls that wait for the server run through watched(),
 * which lets a second thread cut off a call that takes too long. The outcome goes into one
 * last-error pair, so it must be read before the next operation.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/SshCommunication/ifiletransfercommunication.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "hmi_commonsource/CommonCore/Common/vorlafolder.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Control/communicationerrorparser.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/SshCommunication/sshlibrary.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/socket.h>
#include <thread>

namespace FileTransfer {

namespace {

// Bounds one SFTP call at a time. The channel marks the start and the end of each
// call; when a call is still running at its deadline, the watchdog shuts the
// session's socket down, so that the call fails at once instead of waiting for a
// server that no longer answers. It touches the session only between the marks and
// only through ssh_get_fd, both under the one mutex, so it never reaches a freed
// session or a descriptor that was closed and reused.
class CallWatchdog
{
public:
    CallWatchdog() = default;
    CallWatchdog(const CallWatchdog &) = delete;
    CallWatchdog &operator=(const CallWatchdog &) = delete;

    ~CallWatchdog()
    {
        {
            // Set under the mutex, or the thread could test the flag, miss the notification and
            // then wait for ever, which would block the join below.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_condition.notify_all();
        // Not joinable when no call was ever watched, because the thread starts with the first
        // one.
        if (m_thread.joinable())
            m_thread.join();
    }

    void begin(const SshFunctions *ssh, ssh_session session, int limitSeconds)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Started at the first call, so a channel that never transfers has no extra thread.
            // The new thread blocks on the mutex until all the marks below are set.
            if (!m_thread.joinable())
                m_thread = std::thread([this] { run(); });
            m_ssh = ssh;
            m_session = session;
            // The steady clock does not follow changes of the system time, so setting the clock
            // neither shortens nor extends a call.
            m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
            m_active = true;
            m_fired = false;
            // Tells this call from the one before it. If one call ends and the next begins before
            // the thread wakes, m_active is true both times and only the number shows that the old
            // deadline no longer counts.
            ++m_generation;
        }
        m_condition.notify_all();
    }

    // Clears the mark; true when the watchdog cut the call off.
    bool end()
    {
        bool fired = false;
        {
            // If the watchdog is just shutting the socket down, this waits until it has finished.
            // Only after that can the caller go on to free the session.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_active = false;
            m_session = nullptr;
            // Read and cleared together, so that a cut-off is reported for the call it hit and not
            // for the next one.
            fired = m_fired;
            m_fired = false;
        }
        m_condition.notify_all();
        return fired;
    }

private:
    // The thread's loop: it sleeps while no call is marked, then waits for the end of the marked
    // call or its deadline, whichever comes first. The mutex is released only inside the waits.
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stopping) {
            if (!m_active) {
                m_condition.wait(lock);
                continue;
            }
            // Copied before the wait, so that the condition below compares against the call this
            // deadline belongs to.
            const quint64 generation = m_generation;
            const auto callEnded = [this, generation] { return m_stopping || !m_active || m_generation != generation; };
            // True means that the call ended, a new one began or the watchdog is stopping, and the
            // loop looks at the marks afresh. False means that the deadline passed with the same
            // call still running.
            if (m_condition.wait_until(lock, m_deadline, callEnded))
                continue;
            // The wait has taken the mutex again, and end() needs it to clear the mark, so the
            // session still exists here.
            const int fd = m_ssh->ssh_get_fd(m_session);
            // Shut down but not closed: the descriptor still belongs to the library, which closes
            // it with the session. Closing it here would free the number for reuse while the
            // library still holds it.
            if (fd >= 0)
                ::shutdown(fd, SHUT_RDWR);
            m_fired = true;
            // Waits for the cut-off call to return; without this the loop would find the deadline
            // already passed and fire again and again.
            m_condition.wait(lock, callEnded);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_condition;
    std::thread m_thread;
    bool m_stopping = false;
    bool m_active = false;
    bool m_fired = false;
    quint64 m_generation = 0;
    const SshFunctions *m_ssh = nullptr;
    ssh_session m_session = nullptr;
    std::chrono::steady_clock::time_point m_deadline;
};

QString defaultKnownHostsFile()
{
    return Platform::vorlaFolderPath("/Data/sftp_known_hosts");
}

} // namespace

struct ssh_internal_s
{
    // Shared by uploads and downloads, which is one reason why a channel can run only one transfer
    // at a time.
    char buffer[SshTransferCommunication::bufferSize] = {};
    // The library's functions, from the first connect on; set whenever a session is.
    const SshFunctions *ssh = nullptr;
    // Whether this channel ran ssh_init (it then runs ssh_finalize at its end).
    bool sshInitialized = false;
    ssh_session sshSession = nullptr;
    sftp_session sftpSession = nullptr;
    CommunicationErrorParser errorParser;
    bool m_isAuthenticated = false;
    // Started at the beginning of each transfer; the passed time and the rate are taken from it.
    QElapsedTimer m_timer;

    QString knownHostsFile = defaultKnownHostsFile();
    int connectTimeoutSeconds = 10;
    int stallTimeoutSeconds = 60;
    // Set when the watchdog cut off a call of the running transfer.
    bool transferStalled = false;
    // Declared last, so it is destroyed first, and its thread is joined while the other members
    // still exist.
    CallWatchdog watchdog;

    // Loads the library and initialises it for this channel, both once; false with
    // the loader's text in *error when the library cannot be used.
    bool useLibrary(QString *error)
    {
        if (ssh)
            return true;
        const SshFunctions *functions = SshLibrary::functions(error);
        if (!functions)
            return false;
        ssh = functions;
        ssh->ssh_init();
        sshInitialized = true;
        return true;
    }

    // Runs one SFTP call under the watchdog.
    template<typename Call> auto watched(Call call) -> decltype(call())
    {
        // Each call gets a full limit of its own. With 60 seconds, a transfer of many chunks may
        // run for hours as long as no single call takes 60 seconds.
        watchdog.begin(ssh, sshSession, stallTimeoutSeconds);
        auto result = call();
        // The flag is only set here, never cleared, so it covers the whole operation. Each public
        // operation that uses SFTP resets it at its start.
        if (watchdog.end())
            transferStalled = true;
        return result;
    }
};

namespace {
// Used in place of the library's text, which can only tell of the broken connection and not that
// the watchdog broke it.
const char *const kStalledMessage = "Transfer stalled.";
} // namespace

SshTransferCommunication::SshTransferCommunication()
    : m_internal(nullptr)
    , m_lastError(CommunicationError::NoError, QString())
{
    // The library is loaded and initialised at the first connect.
    m_internal = new ssh_internal_s;
}

// The order matters: the SFTP session lives on the SSH session and goes first, and ssh_finalize()
// runs only when no session is left. Deleting the internals then joins the watchdog thread.
SshTransferCommunication::~SshTransferCommunication()
{
    freeSftpSession();
    freeSshSession();
    if (m_internal->sshInitialized)
        m_internal->ssh->ssh_finalize();
    delete m_internal;
}

// An empty path brings the default file back. The path is handed to the library in
// applySshOptions(), so a session that is already open keeps the old one.
void SshTransferCommunication::setKnownHostsFile(const QString &path)
{
    m_internal->knownHostsFile = path.isEmpty() ? defaultKnownHostsFile() : path;
}

QString SshTransferCommunication::knownHostsFile() const
{
    return m_internal->knownHostsFile;
}

void SshTransferCommunication::setConnectTimeoutSeconds(int seconds)
{
    // Zero and negative values become one second: 0 gives 1, -5 gives 1, 30 stays 30.
    m_internal->connectTimeoutSeconds = qMax(1, seconds);
}

int SshTransferCommunication::connectTimeoutSeconds() const
{
    return m_internal->connectTimeoutSeconds;
}

void SshTransferCommunication::setStallTimeoutSeconds(int seconds)
{
    // At least one second; with 0 the deadline would have passed as soon as a call began.
    m_internal->stallTimeoutSeconds = qMax(1, seconds);
}

int SshTransferCommunication::stallTimeoutSeconds() const
{
    return m_internal->stallTimeoutSeconds;
}

// Runs the steps in a fixed order, each of which needs the one before. Every early return after
// the session was made frees it, so that a new attempt can start from nothing.
bool SshTransferCommunication::connect(QString &hostName, int port, QString &userName, QString &hostPassword)
{
    if (isConnected()) {
        setError(CommunicationError::ConnectionError,
                 QStringLiteral("SSH session already up when connect was requested. Disconnect first."));
        return false;
    }
    if (hostName.isEmpty()) {
        setError(CommunicationError::ConnectionError, QStringLiteral("Invalid host name."));
        return false;
    }
    if (userName.isEmpty()) {
        setError(CommunicationError::ConnectionError, QStringLiteral("Invalid user name."));
        return false;
    }
    // Sets its own error and leaves no new session behind, so there is nothing to free here.
    if (!initializeSshSession())
        return false;

    // The error text is read before the session is freed, because the library keeps it in the
    // session; afterwards sessionError() would give an empty string.
    const auto fail = [this](CommunicationError error) {
        setError(error, sessionError());
        freeSshSession();
        return false;
    };
    CommunicationError result = applySshOptions(userName, hostName, port);
    if (result != CommunicationError::NoError)
        return fail(result);
    qCInfo(lcFileTransfer) << "Connecting to host" << hostName << "on port" << port;
    result = connectToHost();
    if (result != CommunicationError::NoError)
        return fail(result);
    // Must come after the connection, since the server shows its key only then, and before the
    // log-in, so that a refused server does not receive the password.
    result = verifyKnownHost();
    if (result == CommunicationError::KnownHostsError) {
        // Refused before the password is sent; the library has no text for a key
        // that differs from the stored one.
        if (m_knownHostChanged)
            qCWarning(lcFileTransfer).noquote()
                << QStringLiteral("The host key of %1 (port %2) differs from the one stored in %3: "
                                  "connection refused")
                       .arg(hostName)
                       .arg(port)
                       .arg(m_internal->knownHostsFile);
        const QString text = sessionError();
        // For a changed key the fixed text is used even if the library has one; otherwise the
        // library's text wins unless it is empty.
        setError(result,
                 m_knownHostChanged || text.isEmpty() ? QStringLiteral("Could not verify the known hosts.") : text);
        freeSshSession();
        return false;
    }
    if (result != CommunicationError::NoError)
        return fail(result);
    qCInfo(lcFileTransfer) << "Authenticating user:" << userName;
    result = authenticateUser(userName, hostPassword);
    if (result != CommunicationError::NoError)
        return fail(result);
    return true;
}

void SshTransferCommunication::disconnect()
{
    // Cleared while the session still exists, so that the signal already carries false. On a
    // channel that was not logged in no signal is sent, and the two calls below do nothing where
    // there is no session.
    setIsAuthenticated(false);
    freeSftpSession();
    freeSshSession();
}

bool SshTransferCommunication::isConnected()
{
    // The session is tested first because the function table can still be null while there is
    // none. A dropped connection gives false although the log-in flag is still set.
    return m_internal->sshSession && m_internal->ssh->ssh_is_connected(m_internal->sshSession)
        && m_internal->m_isAuthenticated;
}

const QPair<CommunicationError, QString> &SshTransferCommunication::getLastError()
{
    return m_lastError;
}

// Any option that cannot be set stops the chain and refuses the connection. The port is checked
// first: 65558, for example, would otherwise become 22 (65558 - 65536).
CommunicationError SshTransferCommunication::applySshOptions(const QString &userName, const QString &hostName, int port)
{
    const SshFunctions *ssh = m_internal->ssh;
    ssh_session session = m_internal->sshSession;
    const QByteArray host = hostName.toLatin1();
    const QByteArray user = userName.toLatin1();
    const int verbosity = SSH_LOG_NOLOG;
    // Only the options set here apply: no client configuration of the user or the
    // system is read.
    const bool processConfig = false;
    const QByteArray knownHosts = QFile::encodeName(m_internal->knownHostsFile);
    const long timeout = m_internal->connectTimeoutSeconds;
    // The library keeps the low 16 bits of the port: one outside 1 to 65535 would
    // reach another port.
    if (port < 1 || port > 65535)
        return CommunicationError::ConfigurationError;
    // The option values are passed as untyped pointers, so the type of each variable is part of
    // the call: int for verbosity and port, bool for the configuration switch, long for the
    // time-out.
    if (ssh->ssh_options_set(session, SSH_OPTIONS_HOST, host.constData()) != SSH_OK
        || ssh->ssh_options_set(session, SSH_OPTIONS_USER, user.constData()) != SSH_OK
        || ssh->ssh_options_set(session, SSH_OPTIONS_LOG_VERBOSITY, &verbosity) != SSH_OK
        || ssh->ssh_options_set(session, SSH_OPTIONS_PORT, &port) != SSH_OK
        || ssh->ssh_options_set(session, SSH_OPTIONS_PROCESS_CONFIG, &processConfig) != SSH_OK
        || ssh->ssh_options_set(session, SSH_OPTIONS_KNOWNHOSTS, knownHosts.constData()) != SSH_OK
        || ssh->ssh_options_set(session, SSH_OPTIONS_TIMEOUT, &timeout) != SSH_OK)
        return CommunicationError::ConfigurationError;
    return CommunicationError::NoError;
}

CommunicationError SshTransferCommunication::connectToHost()
{
    if (m_internal->ssh->ssh_connect(m_internal->sshSession) == SSH_OK)
        return CommunicationError::NoError;
    // The error code is derived from the library's message, so the message must be read while the
    // session still holds it.
    return m_internal->errorParser.parseErrorMessage(sessionError());
}

CommunicationError SshTransferCommunication::verifyKnownHost()
{
    ssh_session session = m_internal->sshSession;
    if (!session) {
        qCCritical(lcFileTransfer, "Couldn't verify known hosts: ssh session is nullptr");
        return CommunicationError::InitializationError;
    }
    const ssh_known_hosts_e state = m_internal->ssh->ssh_session_is_known_server(session);
    // Set at each check, so that an earlier refusal does not colour the message of a later one.
    // SSH_KNOWN_HOSTS_OTHER means that the host is stored with a key of another type, which is
    // refused like a changed key.
    m_knownHostChanged = state == SSH_KNOWN_HOSTS_CHANGED || state == SSH_KNOWN_HOSTS_OTHER;
    switch (state) {
    case SSH_KNOWN_HOSTS_OK:
        return CommunicationError::NoError;
    // Either the file has no entry for this host or the file does not exist yet.
    case SSH_KNOWN_HOSTS_UNKNOWN:
    case SSH_KNOWN_HOSTS_NOT_FOUND: {
        // First contact: the key is pinned in the configured file. A key that cannot
        // be stored is not accepted, or every connection would trust any server.
        QDir().mkpath(QFileInfo(m_internal->knownHostsFile).absolutePath());
        if (m_internal->ssh->ssh_session_update_known_hosts(session) == SSH_OK) {
            qCInfo(lcFileTransfer, "Known hosts were updated.");
            return CommunicationError::NoError;
        }
        qCCritical(lcFileTransfer) << "Error updating known hosts:" << sessionError();
        return CommunicationError::KnownHostsError;
    }
    case SSH_KNOWN_HOSTS_CHANGED:
    case SSH_KNOWN_HOSTS_OTHER:
    case SSH_KNOWN_HOSTS_ERROR:
        return CommunicationError::KnownHostsError;
    }
    // Reached only by a value that has no case above; it is refused as well, so nothing but a
    // match or a newly stored key lets the log-in go on.
    qCCritical(lcFileTransfer) << "Unknown error:" << int(state);
    return CommunicationError::KnownHostsError;
}

CommunicationError SshTransferCommunication::authenticateUser(QString &userName, QString &hostPassword)
{
    ssh_session session = m_internal->sshSession;
    if (!session) {
        qCCritical(lcFileTransfer, "Couldn't authenticate: ssh session is nullptr");
        return CommunicationError::InitializationError;
    }
    if (!m_internal->ssh->ssh_is_connected(session)) {
        qCWarning(lcFileTransfer, "Connect session before authenticating.");
        return CommunicationError::AuthenticationError;
    }
    // The flag is cleared by disconnect(), so a second log-in on the same session is turned away
    // here.
    if (m_internal->m_isAuthenticated) {
        qCWarning(lcFileTransfer, "Already authenticated, aborting.");
        return CommunicationError::AuthenticationError;
    }
    const QByteArray user = userName.toLatin1();
    QByteArray password = hostPassword.toLatin1();
    const int result = m_internal->ssh->ssh_userauth_password(session, user.constData(), password.constData());
    // Overwrites this local copy as soon as the library has used it; the caller's hostPassword is
    // left as it was.
    password.fill('\0');
    switch (result) {
    case SSH_AUTH_SUCCESS:
        // Emits isConnectedChanged(true) before connect() returns, so slots called directly run
        // while connect() is still on the stack.
        setIsAuthenticated(true);
        return CommunicationError::NoError;
    // The password is the only method tried, so a partial success or a request to try again also
    // counts as a refused log-in.
    case SSH_AUTH_DENIED:
    case SSH_AUTH_PARTIAL:
    case SSH_AUTH_AGAIN:
    case SSH_AUTH_ERROR:
        return CommunicationError::InvalidUsernamePassword;
    default:
        break;
    }
    qCCritical(lcFileTransfer) << "Unknown error:" << result;
    return CommunicationError::AuthenticationError;
}

bool SshTransferCommunication::initializeSshSession()
{
    // A session whose connection was lost stays here until disconnect() frees it. isConnected() is
    // then already false, yet connect() fails at this point until disconnect() has been called.
    if (m_internal->sshSession) {
        setError(CommunicationError::InitializationError,
                 QStringLiteral("Can't initialize SSH-session: Previous SSH-session not freed."));
        return false;
    }
    QString libraryError;
    if (!m_internal->useLibrary(&libraryError)) {
        setError(CommunicationError::InitializationError,
                 QStringLiteral("Couldn't initialize SSH-session: ") + libraryError);
        return false;
    }
    m_internal->sshSession = m_internal->ssh->ssh_new();
    if (!m_internal->sshSession) {
        setError(CommunicationError::InitializationError, QStringLiteral("Couldn't initialize SSH-session."));
        return false;
    }
    return true;
}

// Opens the SFTP session for one operation. The caller must free it with freeSftpSession() on
// every way out, or the next operation is refused by the first check.
bool SshTransferCommunication::initializeSftpSession()
{
    if (m_internal->sftpSession) {
        qCCritical(lcFileTransfer, "Can't initialize SFTP-session: Previous SFTP-session not freed.");
        return false;
    }
    ssh_session session = m_internal->sshSession;
    if (!session) {
        qCCritical(lcFileTransfer, "Can't initialize SFTP-session: SSH-session is invalid.");
        return false;
    }
    const SshFunctions *ssh = m_internal->ssh;
    sftp_session sftp = m_internal->watched([ssh, session] { return ssh->sftp_new(session); });
    if (!sftp) {
        setSftpError(CommunicationError::InitializationError, m_internal->transferStalled);
        return false;
    }
    const int result = m_internal->watched([ssh, sftp] { return ssh->sftp_init(sftp); });
    if (result != SSH_OK) {
        // Read before sftp_free(), so that the text is the one left by the failed call.
        setSftpError(CommunicationError::InitializationError, m_internal->transferStalled);
        ssh->sftp_free(sftp);
        return false;
    }
    // Stored only after the set-up succeeded, so the member is either null or usable; the failure
    // path above frees the local pointer itself.
    m_internal->sftpSession = sftp;
    return true;
}

// Leaves the log-in flag alone: disconnect() clears it beforehand, and the failing paths of
// connect() come here before it is set.
void SshTransferCommunication::freeSshSession()
{
    if (!m_internal->sshSession)
        return;
    m_internal->ssh->ssh_disconnect(m_internal->sshSession);
    m_internal->ssh->ssh_free(m_internal->sshSession);
    m_internal->sshSession = nullptr;
}

void SshTransferCommunication::freeSftpSession()
{
    if (!m_internal->sftpSession)
        return;
    m_internal->ssh->sftp_free(m_internal->sftpSession);
    m_internal->sftpSession = nullptr;
}

void SshTransferCommunication::setIsAuthenticated(bool isAuthenticated)
{
    // Slots hear of changes only; a repeated disconnect() stays silent.
    if (m_internal->m_isAuthenticated == isAuthenticated)
        return;
    m_internal->m_isAuthenticated = isAuthenticated;
    emit isConnectedChanged(isConnected());
}

void SshTransferCommunication::setError(CommunicationError error, const QString &errorMsg)
{
    m_lastError.first = error;
    m_lastError.second = errorMsg;
}

QString SshTransferCommunication::sessionError() const
{
    if (!m_internal->sshSession)
        return QString();
    return QString::fromLatin1(m_internal->ssh->ssh_get_error(m_internal->sshSession));
}

void SshTransferCommunication::setSftpError(CommunicationError error, bool stalled)
{
    if (stalled)
        setError(CommunicationError::ConnectionTimeout, QString::fromLatin1(kStalledMessage));
    else
        setError(error, sessionError());
}

void SshTransferCommunication::reportProgress(qulonglong transferred, qulonglong total, bool upload)
{
    // A total of 0, as for a download whose size is unknown, gives 0 percent and avoids a division
    // by zero. With 2500000 of 10000000 bytes after 2 seconds the result is 25 percent and 1250
    // kB/s, where 1 kB is 1000 bytes.
    const double fraction = total > 0 ? double(transferred) / double(total) : 0.0;
    const Units::Percentage progress(fraction, Units::Percentage::PercentageUnit::Decimal);
    const Units::Time passedTime(double(m_internal->m_timer.elapsed()), Units::TimeUnit::Milliseconds);
    // The time runs from the start of the transfer call, so the rate is an average that includes
    // opening the SFTP session.
    const double seconds = passedTime.getValue(Units::TimeUnit::Seconds);
    // No rate before the first millisecond has passed.
    const qulonglong kbPerSecond =
        seconds > 0 ? qulonglong(std::floor(double(transferred) / 1000.0 / seconds + 0.5)) : 0;
    emit progressChanged(progress, kbPerSecond, passedTime);
    qCInfo(lcFileTransfer) << (upload ? "Uploading..." : "Downloading...")
                           << qRound(progress.getValue(Units::Percentage::PercentageUnit::Percent)) << "% ("
                           << kbPerSecond << "kB/s )";
}

bool SshTransferCommunication::remoteFolderExists(const QString &remotePath)
{
    const SshFunctions *ssh = m_internal->ssh;
    sftp_session sftp = m_internal->sftpSession;
    const QByteArray folder = remotePath.toUtf8();
    // Only the existence of the path is tested, not whether it is a folder. A null result covers a
    // missing path as well as a call that was cut off; setSftpError() tells the two apart.
    sftp_attributes attributes = m_internal->watched([&] { return ssh->sftp_stat(sftp, folder.constData()); });
    if (!attributes) {
        setSftpError(CommunicationError::InvalidRemotePath, m_internal->transferStalled);
        freeSftpSession();
        return false;
    }
    ssh->sftp_attributes_free(attributes);
    return true;
}

// Sends the local file in chunks, one watched write after another, and reports progress after
// each. Once the SFTP session is open, every way out closes what was opened and frees that
// session, so the channel is ready for the next transfer.
bool SshTransferCommunication::uploadFile(const QString &localFilePath, const QString &remotePath,
                                          const QString &remoteFile)
{
    m_internal->m_timer.start();
    m_internal->transferStalled = false;
    if (!isConnected()) {
        setError(CommunicationError::ConnectionError, QStringLiteral("Not connected while trying to upload."));
        return false;
    }
    if (!initializeSftpSession()) {
        // A stall keeps its own error code; any other failure to open the session gets one general
        // message.
        if (m_internal->transferStalled)
            setSftpError(CommunicationError::InitializationError, true);
        else
            setError(CommunicationError::InitializationError, QStringLiteral("Failed to initialize sftp session."));
        return false;
    }
    if (!remoteFolderExists(remotePath))
        return false;
    // Taken only now, since the session was opened by the calls above.
    const SshFunctions *ssh = m_internal->ssh;
    sftp_session sftp = m_internal->sftpSession;

    QFile local(localFilePath);
    if (!local.open(QIODevice::ReadOnly)) {
        setError(CommunicationError::LocalReadError, QStringLiteral("Cant open local file: ") + localFilePath);
        freeSftpSession();
        return false;
    }
    // The two parts are joined as they are, so the path must end with a slash: "/data/" and
    // "a.txt" give "/data/a.txt", but "/data" would give "/dataa.txt".
    const QString fullRemotePath = remotePath + remoteFile;
    const QByteArray remoteName = fullRemotePath.toUtf8();
    // Creates the file or empties an existing one at once, before the first chunk is sent. The
    // mode 0664 asks for read and write for owner and group and read for others.
    sftp_file remote = m_internal->watched(
        [&] { return ssh->sftp_open(sftp, remoteName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0664); });
    if (!remote) {
        setSftpError(CommunicationError::RemoteWriteError, m_internal->transferStalled);
        local.close();
        freeSftpSession();
        return false;
    }

    const qulonglong fileSize = qulonglong(local.size());
    qCInfo(lcFileTransfer) << "Starting upload of file:" << fullRemotePath;
    qulonglong transferred = 0;
    char *buffer = m_internal->buffer;
    // A file of 250000 bytes goes out as 100000, 100000 and 50000 bytes, with progress at 40, 80
    // and 100 percent. For an empty file the loop does not run: the remote file is created empty
    // and no progress is reported.
    while (!local.atEnd()) {
        const qint64 read = local.read(buffer, bufferSize);
        if (read < 0) {
            local.close();
            m_internal->watched([&] { return ssh->sftp_close(remote); });
            setError(CommunicationError::LocalReadError,
                     QStringLiteral("Invalid file size read: ") + QString::number(read));
            freeSftpSession();
            return false;
        }
        const ssize_t written = m_internal->watched([&] { return ssh->sftp_write(remote, buffer, size_t(read)); });
        if (written < 0) {
            qCCritical(lcFileTransfer) << "Too many bytes?" << bufferSize;
            // Kept before the remote file is closed, because closing is another library call and
            // may replace the text.
            const QString message = sessionError();
            local.close();
            m_internal->watched([&] { return ssh->sftp_close(remote); });
            if (m_internal->transferStalled)
                setSftpError(CommunicationError::RemoteWriteError, true);
            else
                setError(CommunicationError::RemoteWriteError, message);
            freeSftpSession();
            return false;
        }
        // A short write ends the upload; the loop does not send the rest of the chunk again.
        if (written != read) {
            local.close();
            m_internal->watched([&] { return ssh->sftp_close(remote); });
            setError(CommunicationError::UnknownError, QString());
            freeSftpSession();
            return false;
        }
        transferred += qulonglong(read);
        reportProgress(transferred, fileSize, true);
    }
    local.close();
    m_internal->watched([&] { return ssh->sftp_close(remote); });
    freeSftpSession();
    // Emitted after the SFTP session is freed, so that a slot can start the next transfer on this
    // channel.
    emit uploadFinished(localFilePath, fullRemotePath, transferred);
    return true;
}

// Fetches the remote file chunk by chunk until the server reports its end. Bytes read and bytes
// written are counted apart, and success needs both totals to agree.
bool SshTransferCommunication::downloadFile(const QString &localFilePath, const QString &remotePath,
                                            const QString &remoteFile)
{
    m_internal->m_timer.start();
    m_internal->transferStalled = false;
    if (!isConnected()) {
        qCCritical(lcFileTransfer, "Not connected.");
        setError(CommunicationError::ConnectionError, QStringLiteral("Not connected."));
        return false;
    }
    // The error set by the failed step is kept as it is, both here and for the folder check.
    if (!initializeSftpSession())
        return false;
    if (!remoteFolderExists(remotePath))
        return false;
    const SshFunctions *ssh = m_internal->ssh;
    sftp_session sftp = m_internal->sftpSession;

    QFile local(localFilePath);
    // Opened after the folder check, so a wrong remote folder leaves an existing local file
    // untouched.
    if (!local.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        setError(CommunicationError::LocalWriteError, sessionError());
        freeSftpSession();
        return false;
    }
    const QString fullRemotePath = remotePath + remoteFile;
    const QByteArray remoteName = fullRemotePath.toUtf8();
    sftp_file remote = m_internal->watched([&] { return ssh->sftp_open(sftp, remoteName.constData(), O_RDONLY, 0); });
    if (!remote) {
        setSftpError(CommunicationError::RemoteReadError, m_internal->transferStalled);
        local.close();
        freeSftpSession();
        return false;
    }

    qulonglong fileSize = 0;
    // The size serves only the progress display. If it cannot be found, the download still runs
    // and the progress stays at 0 percent.
    if (sftp_attributes fileAttributes =
            m_internal->watched([&] { return ssh->sftp_stat(sftp, remoteName.constData()); })) {
        fileSize = fileAttributes->size;
        ssh->sftp_attributes_free(fileAttributes);
    }
    qCInfo(lcFileTransfer) << "Starting download of file:" << fullRemotePath;
    qulonglong readTotal = 0;
    qulonglong writtenTotal = 0;
    char *buffer = m_internal->buffer;
    ssize_t read = 0;
    for (;;) {
        read = m_internal->watched([&] { return ssh->sftp_read(remote, buffer, bufferSize); });
        // Zero is the end of the file and a negative value an error; the two are told apart after
        // the clean-up.
        if (read <= 0)
            break;
        const qint64 written = local.write(buffer, read);
        // Hands each chunk to the system at once, so the local file keeps pace with the reported
        // progress.
        local.flush();
        readTotal += qulonglong(read);
        // A failed write gives -1 and adds nothing, but the loop reads on. With chunks of 100000,
        // 100000 and 50000 bytes and a failed second write, 250000 bytes are read and 150000
        // written, which the comparison below turns into a failure.
        if (written > 0)
            writtenTotal += qulonglong(written);
        reportProgress(readTotal, fileSize, false);
    }
    // Message and stall flag are saved before the close, which may replace the text or be cut off
    // itself; the result should tell of the reading.
    const QString message = sessionError();
    const bool stalled = m_internal->transferStalled;
    local.close();
    m_internal->watched([&] { return ssh->sftp_close(remote); });
    freeSftpSession();
    // Checked before the totals, because they can agree even when the reading broke off halfway.
    if (read < 0) {
        if (stalled)
            setSftpError(CommunicationError::RemoteReadError, true);
        else
            setError(CommunicationError::RemoteReadError, message);
        return false;
    }
    if (writtenTotal != readTotal) {
        setError(CommunicationError::UnknownError, message);
        return false;
    }
    emit downloadFinished(localFilePath, fullRemotePath, readTotal);
    return true;
}

// Lists one remote folder in the order the server gives. The caller must have connected first;
// without an SSH session, or when the folder cannot be opened, the list is empty.
QList<SshFileInfo> SshTransferCommunication::remoteDirectories(QString &remoteDirPath, bool printOutput)
{
    QList<SshFileInfo> entries;
    m_internal->transferStalled = false;
    if (!initializeSftpSession()) {
        qCCritical(lcFileTransfer) << "Couldn't list remote directory:" << remoteDirPath;
        return entries;
    }
    const SshFunctions *ssh = m_internal->ssh;
    sftp_session sftp = m_internal->sftpSession;
    const QByteArray path = remoteDirPath.toUtf8();
    sftp_dir dir = m_internal->watched([&] { return ssh->sftp_opendir(sftp, path.constData()); });
    if (!dir) {
        qCCritical(lcFileTransfer) << "Directory not opened:" << sessionError();
        freeSftpSession();
        return entries;
    }
    // Null means either the end of the list or an error; sftp_dir_eof() below tells which.
    while (sftp_attributes attributes = m_internal->watched([&] { return ssh->sftp_readdir(sftp, dir); })) {
        SshFileInfo info;
        info.fileName = QString::fromUtf8(attributes->name);
        info.fileFlags = attributes->flags;
        info.fileSize = attributes->size;
        info.filePermissions = attributes->permissions;
        info.timeStamp = QDateTime::fromSecsSinceEpoch(qint64(attributes->atime));
        info.isDirectory = attributes->type != SSH_FILEXFER_TYPE_REGULAR;
        if (printOutput)
            qCInfo(lcFileTransfer).noquote() << QString::fromUtf8(attributes->longname);
        entries.append(info);
        // Each entry belongs to this loop and is freed here, after its name and numbers were
        // copied into info.
        ssh->sftp_attributes_free(attributes);
    }
    // Only logged: the entries read so far are still returned, so a list can be incomplete.
    if (!ssh->sftp_dir_eof(dir))
        qCWarning(lcFileTransfer) << "Not at EOF when expected:" << sessionError();
    // The folder handle belongs to the SFTP session and must be closed before that is freed.
    if (m_internal->watched([&] { return ssh->sftp_closedir(dir); }) != SSH_OK)
        qCWarning(lcFileTransfer) << "Could not close directory:" << sessionError();
    freeSftpSession();
    return entries;
}

} // namespace FileTransfer
