#pragma once
// The dispatch screen's test mode: composes the replies a batching panel would
// send, from the panel's own queue rows, so the link engine can be driven
// without a panel on the line. It keeps no state; every reply is built from
// the queue as it stands.
#include "foundation/dispatch_queue.h"

#include <QString>
#include <QStringList>

class Clock;

namespace TestMode {

// The 13 reply codes offered in each panel's picker, in list order.
QStringList replyCodes();

// "SCR" and three 12-character slots from queue rows 1, 2 and 3 (39 characters).
QString statusReport(const DispatchQueue& queue);

// "END" for queue row 1 with random weights and serial (109 characters). The
// thirteen weights are drawn first, in material order, then the serial.
QString batchReport(const DispatchQueue& queue, Clock& clock);

// The payload of a chosen item: its first three characters select the reply;
// "SCR" and "END" are built from the queue, every other code is sent alone.
// "END" with no load in row 1 is nothing ("").
QString replyPayload(const QString& item, const DispatchQueue& queue, Clock& clock);

}  // namespace TestMode
