#ifndef SOCKETSEND_H
#define SOCKETSEND_H

#include <QtGlobal>

class QTcpSocket;

namespace SocketSend {

// Bytes out at once when nothing is queued before them, not on the event
// loop's next pass; what the kernel does not take now is queued behind.
void now(QTcpSocket *socket, const char *bytes, qint64 size);

} // namespace SocketSend

#endif
