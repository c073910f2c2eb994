/*
 * Writes a buffer to a TCP socket by offering it to the kernel directly first and handing whatever
 * was not taken to the socket's own write buffer.
 */
#include "core/SocketSend.h"

#include <QTcpSocket>

#include <cerrno>
#if defined(Q_OS_UNIX)
#include <sys/socket.h>
#endif

namespace SocketSend {

void now(QTcpSocket *socket, const char *bytes, qint64 size)
{
    qint64 sent = 0;
#if defined(Q_OS_UNIX) && defined(MSG_NOSIGNAL)
    const qintptr fd = socket->socketDescriptor();
    // Bytes still waiting in the socket's buffer have to leave first; a direct send would overtake
    // them.
    if (fd >= 0 && socket->bytesToWrite() == 0 && socket->state() == QAbstractSocket::ConnectedState) {
        ssize_t n;
        do
            n = ::send(int(fd), bytes, size_t(size), MSG_NOSIGNAL | MSG_DONTWAIT);
        while (n < 0 && errno == EINTR);
        if (n > 0)
            sent = n;
    }
#endif
    if (sent < size)
        socket->write(bytes + sent, size - sent);
}

} // namespace SocketSend
