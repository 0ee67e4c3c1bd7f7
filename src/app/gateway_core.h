#pragma once
// The gateway and everything it runs on, built after the start sequence. Members are declared in
// the order they must be built; they go in reverse, so the gateway stops listening to the link
// before the link goes, and nothing prints after the printers are gone.
#include "common/sys_log.h"
#include "gateway/gateway.h"
#include "gateway/gateway_timer.h"
#include "gateway/handheld_rows.h"
#include "gateway/handheld_screens.h"
#include "gateway/station_link.h"
#include "orders/card_payment.h"
#include "orders/handheld_checkout.h"
#include "orders/handheld_messages.h"
#include "orders/handheld_note.h"
#include "orders/key_input.h"
#include "orders/order_pad.h"
#include "orders/order_work.h"
#include "orders/ordercard.h"
#include "orders/send_order.h"
#include "orders/unsent_choice.h"
#include "printing/customer_display.h"
#include "printing/device_print_engine.h"
#include "printing/device_printer_channels.h"
#include "printing/kitchen_tickets.h"
#include "printing/print_log.h"
#include "printing/print_watcher.h"
#include "printing/printer_code_table.h"
#include "printing/qt_page_printer.h"
#include "payment/elpay_exchange.h"
#include "printing/serial_pacing.h"
#include "startup/headless_operator.h"

#include <QTimer>
#include <memory>

class CipherKey;
class Clock;
class Database;
class IniFile;
class OperatorPort;
class StatusLog;
struct Settings;

struct GatewayCore {
    // Office printers get drawn pages; without a window system (headless) those prints fail with
    // a message, receipt and kitchen printers work either way. `printWatcher` shows the printing:
    // the print window, or status lines headless.
    GatewayCore(const IniFile& ini, Database& db, const Clock& clock, StatusLog& log, OperatorPort& op,
                PrintWatcher& printWatcher, const Settings& settings, const CipherKey& receiptKey);

    HandheldRows rows;
    HandheldNotes notes;
    PrinterCodeTable codes;
    CustomerDisplay display;
    QtPagePrinter pages;
    DevicePrinterChannels channels;
    PrintLog printLog;
    EventLoopPause pause;
    DevicePrintEngine printEngine;
    WatchedPrintEngine printing;  // the engine as the producers use it
    SystemLog sysLog;
    KitchenTickets kitchen;
    HandheldMessages messages;
    StationLink link;
    HandheldScreens screens;
    OrderPad pad;
    OrderSender sender;
    HandheldCheckout checkout;
    QtGatewayTimer exchangeTimer;
    // A customer card's discount answers a handheld: its messages go to the status log, no box waits.
    HeadlessOperator handheldOperator;
    std::unique_ptr<ElPayExchange> elpay;  // null: card payment is not set up
    CardPayment cards;
    OrdercardReading ordercards;
    UnsentChoice unsent;
    KeyInput keys;
    OrderWork work;
    QtGatewayTimer timer;
    Gateway gateway;
    QTimer kitchenRetry;  // tickets whose printer failed, again

    // A card payment is with the middleware or its answer not yet booked: ending now would leave
    // its outcome unknown.
    bool paymentRunning() const { return (elpay && elpay->busy()) || cards.charging(); }
};
