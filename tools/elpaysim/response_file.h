#pragma once
#include "request_check.h"
#include "simulated_answer.h"

#include <QByteArray>

// The response file the middleware writes for a request: "key:value" lines, CR LF. An approval
// carries the terminal's receipt with its line prefixes and an "S;" cut between the merchant's
// and the customer's slip; the card number appears only masked.
QByteArray ResponseFile(const CheckedRequest& request, const SimulatedAnswer& answer, int trace, int receipt);
