#pragma once

#include <QByteArray>
#include <QString>

// The library's headers give the types and constants; its functions are reached only
// through SshFunctions.
#include <libssh/libssh.h>
#include <libssh/sftp.h>

namespace FileTransfer {

// The functions of the SSH library that the channel calls.
#define FILETRANSFER_SSH_FUNCTIONS(X) \
    X(ssh_init) \
    X(ssh_finalize) \
    X(ssh_new) \
    X(ssh_free) \
    X(ssh_options_set) \
    X(ssh_connect) \
    X(ssh_disconnect) \
    X(ssh_is_connected) \
    X(ssh_get_error) \
    X(ssh_get_fd) \
    X(ssh_session_is_known_server) \
    X(ssh_session_update_known_hosts) \
    X(ssh_userauth_password) \
    X(sftp_new) \
    X(sftp_init) \
    X(sftp_free) \
    X(sftp_stat) \
    X(sftp_attributes_free) \
    X(sftp_open) \
    X(sftp_close) \
    X(sftp_write) \
    X(sftp_read) \
    X(sftp_opendir) \
    X(sftp_readdir) \
    X(sftp_dir_eof) \
    X(sftp_closedir)

struct SshFunctions
{
// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is a name, not an expression
#define FILETRANSFER_SSH_MEMBER(name) decltype(&::name) name = nullptr;
    FILETRANSFER_SSH_FUNCTIONS(FILETRANSFER_SSH_MEMBER)
#undef FILETRANSFER_SSH_MEMBER
};

// The system's SSH library, opened when the first transfer needs it rather than
// with the program: most runs never transfer a file, and the library with the
// crypto and Kerberos libraries it pulls in costs memory and start-up time.
// The library is opened once for the process, by its SONAME, and stays open.
namespace SshLibrary {

// The library's functions, loaded at the first call (from any thread, once); nullptr
// when the library or one of its functions is missing, with the loader's text in
// *error. A failed load is logged once and not tried again.
const SshFunctions *functions(QString *error = nullptr);

// Tests only: the file name the library is opened by (empty: the system's SONAME).
// Takes effect while the library is not open; a failed load is then forgotten.
// False when the library is already open.
bool setFileName(const QByteArray &fileName);

} // namespace SshLibrary

} // namespace FileTransfer
