#!/bin/bash
# A real OpenSSH sshd on 127.0.0.1 for the SFTP tests, with account files of its own.
#
#   sshd-test-server.sh <folder> <port> <sandbox root>
#
# Prepares <folder> (host key, "passwd", "group" and "shadow" with root locked, the
# privilege-separation user "sshd" and one throw-away user "sftptest", whose password
# comes in SSHD_TEST_PASSWORD; an upload folder "upload" and a home "home" owned by
# that user; the config "sshd_config"), then runs sshd in a private mount namespace
# where the three account files are bind-mounted over the ones in /etc and /run is a
# fresh tmpfs. The machine's own /etc and /run are never changed, and the mounts go
# away with the last sshd process. sshd stays in the foreground (this process becomes
# sshd) and writes its pid to "<folder>/sshd.pid" and its log to "<folder>/sshd.log".
# A host key that exists is kept. With SSHD_TEST_AUTHORIZED_KEY (the path of a public
# key) the user may log in with that key as well, for clients that take no password
# (OpenSSH's sftp -b). Exit code 77: a requirement is missing (the reason is printed).
set -euo pipefail

if [ "${1:-}" = "--inner" ]; then
  # Runs inside the private mount namespace (started through unshare below).
  dir=$2
  if [ "$(readlink /proc/self/ns/mnt)" = "$(readlink "/proc/$PPID/ns/mnt")" ]; then
    echo "not in a mount namespace of its own: refusing to mount" >&2
    exit 1
  fi
  mount --bind "$dir/passwd" /etc/passwd
  mount --bind "$dir/shadow" /etc/shadow
  mount --bind "$dir/group" /etc/group
  mount -t tmpfs -o mode=0755 tmpfs /run
  mkdir -m 0755 /run/sshd
  /usr/sbin/sshd -t -f "$dir/sshd_config"
  exec /usr/sbin/sshd -D -f "$dir/sshd_config" -E "$dir/sshd.log"
fi

if [ $# -ne 3 ]; then
  sed -n '2,16p' "$0" >&2
  exit 2
fi
dir=$1
port=$2
root=$3

[ "$(id -u)" -eq 0 ] || { echo "the sshd test server needs root"; exit 77; }
command -v unshare >/dev/null || { echo "unshare (util-linux) is not installed"; exit 77; }
[ -x /usr/sbin/sshd ] || { echo "sshd is missing: apt-get install openssh-server (or ./panel.sh setup)" >&2; exit 1; }
for tool in ssh-keygen openssl; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (./panel.sh setup)" >&2; exit 1; }
done
[ -n "${SSHD_TEST_PASSWORD:-}" ] || { echo "SSHD_TEST_PASSWORD is not set" >&2; exit 2; }

mkdir -p "$dir"
dir=$(cd "$dir" && pwd -P)
[ -f "$dir/ssh_host_ed25519_key" ] || ssh-keygen -q -t ed25519 -N '' -C sshd-test -f "$dir/ssh_host_ed25519_key"

# Account files made from scratch: root, sshd (its lines from the machine's files)
# and the throw-away user on a uid and gid that the machine does not use.
sshd_line=$(grep '^sshd:' /etc/passwd) || { echo "the machine has no user sshd (install openssh-server)" >&2; exit 1; }
sshd_gid=$(echo "$sshd_line" | cut -d: -f4)
sshd_group=$(awk -F: -v g="$sshd_gid" '$3 == g { print; exit }' /etc/group)
[ -n "$sshd_group" ] || { echo "the group $sshd_gid of sshd is missing" >&2; exit 1; }
id=61000
while cut -d: -f3 /etc/passwd | grep -qx "$id" || cut -d: -f3 /etc/group | grep -qx "$id"; do
  id=$((id + 1))
done
mkdir -p "$dir/home" "$dir/upload"
{
  echo "root:x:0:0:root:/root:/bin/sh"
  echo "$sshd_line"
  echo "sftptest:x:$id:$id:SFTP test:$dir/home:/usr/sbin/nologin"
} > "$dir/passwd"
{
  echo "root:x:0:"
  [ "$(echo "$sshd_group" | cut -d: -f3)" = "0" ] || echo "$sshd_group"
  echo "sftptest:x:$id:"
} > "$dir/group"
hash=$(printf '%s' "$SSHD_TEST_PASSWORD" | openssl passwd -6 -stdin)
today=$(( $(date +%s) / 86400 ))
{
  echo "root:*:$today:0:99999:7:::"
  echo "sftptest:$hash:$today:0:99999:7:::"
} > "$dir/shadow"
chmod 0644 "$dir/passwd" "$dir/group"
chmod 0600 "$dir/shadow"
chown "$id:$id" "$dir/home" "$dir/upload"
chmod 0755 "$dir/home" "$dir/upload"

# The user must reach the upload folder through the sandbox, which may be private.
p=$dir
while :; do
  chmod o+x "$p"
  [ "$p" = "$root" ] || [ "$p" = "/" ] && break
  case "$p" in "$root"/*) ;; *) break ;; esac
  p=$(dirname "$p")
done

# The key account mode: the key in a file of the server's folder, which lies below
# world-writable folders (so sshd's checks of the path's modes are off).
pubkey=no
keys=none
strict=yes
if [ -n "${SSHD_TEST_AUTHORIZED_KEY:-}" ]; then
  [ -f "$SSHD_TEST_AUTHORIZED_KEY" ] || { echo "the authorized key $SSHD_TEST_AUTHORIZED_KEY is missing" >&2; exit 2; }
  cp "$SSHD_TEST_AUTHORIZED_KEY" "$dir/authorized_keys"
  chmod 0644 "$dir/authorized_keys"
  pubkey=yes
  keys=$dir/authorized_keys
  strict=no
fi

cat > "$dir/sshd_config" <<CONFIG
Port $port
ListenAddress 127.0.0.1
HostKey $dir/ssh_host_ed25519_key
PidFile $dir/sshd.pid
PasswordAuthentication yes
KbdInteractiveAuthentication no
PubkeyAuthentication $pubkey
UsePAM no
PermitRootLogin no
AllowUsers sftptest
AuthorizedKeysFile $keys
StrictModes $strict
Subsystem sftp internal-sftp
Match User sftptest
    ForceCommand internal-sftp
    AllowTcpForwarding no
CONFIG

rm -f "$dir/sshd.pid"
exec unshare --mount --propagation private "$0" --inner "$dir"
