#include "gateway_core.h"

#include "common/settings.h"
#include "gateway/gateway_station_config.h"
#include "orders/belt_receipt.h"
#include "orders/ec_slip.h"
#include "payment/elpay_timeout.h"
#include "payment/terminal_receipt_print.h"
#include "platform/ini_file.h"
#include "receipt/print_bon.h"
#include "startup/configured_printers.h"
#include "startup/status_log.h"

namespace {

IniFile printerCodeFile(const Settings& settings) { return IniFile(PrinterCodeFilePath(settings)); }

// The modules' status lines, each with the handheld it concerns (0: none).
StatusLine statusLinesTo(StatusLog& log)
{
    return [&log](const QString& text, qint32 h) { log.log(text, h); };
}

// How this till prints receipts: the watched print engine, the printer codes, this till's numbers.
ReceiptPrinting receiptPrinting(GatewayCore& core, Database& db, const Clock& clock, StatusLog& log,
                                const Settings& settings)
{
    return {db,         clock, core.printing, core.codes, core.sysLog, statusLinesTo(log),
            settings.branchNumber, settings.registerNumber, settings.vatRates, settings.showCustomerBalance};
}

// A handheld checkout's receipt on the till's receipt printer (or the table's room printer), for
// handhelds without a belt printer in use.
HandheldCheckout::ReceiptPrint receiptsOnTheTillPrinter(const ReceiptPrinting& printing)
{
    return [printing](const HandheldSession& session, qint32 bunr, bool hospitalityForm) {
        return PrintBon(printing, bunr, ReceiptPrint::First, hospitalityForm, session.handheld).printed;
    };
}

// A handheld checkout's receipt on the handheld's own belt printer.
HandheldCheckout::ReceiptPrint receiptsOnTheBelt(const ReceiptPrinting& printing, StationControl& station)
{
    const BeltPrinting belt{printing, station};
    return [belt](const HandheldSession& session, qint32 bunr, bool) { return PrintBeltReceipt(belt, session.handheld, bunr); };
}

// A guest may have been charged for what is not booked: the status log, syslog and the error file
// all say so.
std::function<void(const QString&, qint32)> paymentAlarms(GatewayCore& core, StatusLog& log)
{
    return [&core, &log](const QString& text, qint32 h) {
        log.log(text, h);
        (void)core.sysLog.WriteSqlErrorLog(text, Cashier{}, true);
    };
}

// Card payment is on when the middleware's exchange folder is set up and there.
std::unique_ptr<ElPayExchange> elpayExchange(GatewayCore& core, const IniFile& ini, const Clock& clock, StatusLog& log,
                                             const Settings& settings)
{
    const ElPayFiles files = ElPaySetup(ini, settings.cardArchiveFolder);
    if (const QString problem = ElPaySetupProblem(files); !problem.isEmpty()) {
        log.log(problem, 0);
        return nullptr;
    }
    const ElPayTimeout timeout = ReadElPayTimeout(ini);
    if (!timeout.problem.isEmpty())
        log.log(timeout.problem, 0);
    log.log(QStringLiteral("Kartenzahlung über ElPay: %1, Antwort binnen %2 s").arg(files.exchangeFolder).arg(timeout.ms / 1000),
            0);
    auto callAfter = [&core](int ms, std::function<void()> call) { core.exchangeTimer.callAfter(ms, std::move(call)); };
    return std::make_unique<ElPayExchange>(
        ElPayExchange::Parts{files, clock, callAfter, paymentAlarms(core, log), timeout.ms});
}

// The EC direct-debit slip for the guest's signature, on a handheld whose belt printer is in use.
CardPayment::EcSlip ecSlipsOnTheBelt(const ReceiptPrinting& printing, StationControl& station)
{
    const BeltPrinting belt{printing, station};
    return [belt](const HandheldSession& session, const ApprovedCardPayment& payment) {
        if (session.link.beltPrinterInUse)
            (void)PrintOManEcKartenBeleg(belt, session.handheld, payment.card.bankCode, payment.card.account,
                                         payment.card.sequenceNumber, payment.card.expiry, payment.amount);
    };
}

CardPayment::Parts cardPaymentParts(GatewayCore& core, Database& db, const Clock& clock, StatusLog& log,
                                    const Settings& settings)
{
    return {db,
            clock,
            core.screens,
            core.checkout,
            core.elpay.get(),
            core.sysLog,
            core.handheldOperator,
            [&core](qint32 h, bool hold) { hold ? core.gateway.holdEvents(h) : core.gateway.releaseEvents(h); },
            [&core](std::function<void()> job) { core.gateway.runInTurn(std::move(job)); },
            paymentAlarms(core, log),
            [&core, &db, &log](const ElPayResponse& response, qint32 h) {
                const PrintResult printed = PrintTerminalReceipt(db, core.printing, core.codes, response);
                if (!printed.ok)
                    log.log(QStringLiteral("Terminalbeleg nicht gedruckt: ") + printed.error, h);
            },
            ecSlipsOnTheBelt(receiptPrinting(core, db, clock, log, settings), core.link),
            statusLinesTo(log)};
}

}  // namespace

GatewayCore::GatewayCore(const IniFile& ini, Database& db, const Clock& clock, StatusLog& log, OperatorPort& op,
                         PrintWatcher& printWatcher, const Settings& settings, const CipherKey& receiptKey)
    : codes(printerCodeFile(settings)),
      display(ReadCustomerDisplayConfig(codes.file())),
      pages(codes, printWatcher),
      channels(printerCodeFile(settings), display),
      printLog(clock, printWatcher, settings.logFolder),
      printEngine({codes, channels, printWatcher, printLog, pause, &pages}, settings.programFolder,
                  [&db, branch = settings.branchNumber, till = settings.registerNumber](const QString& target) {
                      return TargetOrigin(ReadConfiguredPrinters(db, branch, till), target);
                  }),
      printing(printEngine, printWatcher),
      sysLog(db, clock, op, settings.branchNumber, settings.registerNumber, settings.logFolder),
      // Kitchen tickets and notes print on a handheld's behalf: their messages go where the
      // printing's go, so with windows no box waits for a click while the handhelds wait.
      kitchen({db, clock, printing, codes, printWatcher, sysLog, statusLinesTo(log)},
              KitchenTicketSetup{settings.branchNumber, settings.registerNumber, settings.programFolder}),
      messages({db, printing, printWatcher, clock, rows, notes,
                statusLinesTo(log)}),
      link(ReadStationLinkSettings(ini)),
      screens(link, rows, work),
      pad({db, link, screens, rows, statusLinesTo(log)}),
      sender(db, clock, kitchen, statusLinesTo(log)),
      checkout({db, clock, receiptKey, settings.branchNumber, settings.registerNumber, settings.vatRates, sysLog, pad,
                screens, receiptsOnTheTillPrinter(receiptPrinting(*this, db, clock, log, settings)), statusLinesTo(log),
                receiptsOnTheBelt(receiptPrinting(*this, db, clock, log, settings), link)}),
      handheldOperator(log),
      elpay(elpayExchange(*this, ini, clock, log, settings)),
      cards(cardPaymentParts(*this, db, clock, log, settings)),
      ordercards{db, clock, screens, statusLinesTo(log)},
      unsent({db, pad, screens, link, statusLinesTo(log)}),
      keys({db, link, screens, pad, statusLinesTo(log),
            {.sendOrder = [this](HandheldSession& s) { return sender.SendOrder(s); },
             .payAllSeparately = [this](HandheldSession& s) { return checkout.AllesEinzelnAbrechnen(s); },
             .checkoutTable = [this](HandheldSession& s, const QString& kind) { return checkout.CheckoutTable(s, kind); },
             .loadTableForCheckout = [this](HandheldSession& s) { checkout.LoadTableForCheckout(s); },
             .offerUnsent = [this](HandheldSession& s) { return unsent.Offer(s); },
             .discardUnsent = [this](HandheldSession& s) { return unsent.Discard(s); }}}),
      work({db, screens, pad, keys, sender, checkout, cards, ordercards, unsent, messages, link, op, settings.programFolder,
            statusLinesTo(log)}),
      gateway({link, db, statusLinesTo(log), op, rows, timer, work, screens})
{
    keys.DropUnfinishedLearning();
    if (elpay)
        elpay->RecoverAtStart();
    unsent.ReportAtStart();
    // One table from touch code to handler: each code goes to the module that owns its work.
    TouchRoutes touchRoutes;
    gateway.addTouchRoutes(touchRoutes);
    work.addTouchRoutes(touchRoutes);
    gateway.setTouchRoutes(std::move(touchRoutes));
    // A dish whose ticket did not print is cooked once the printer is back, even when its table
    // orders nothing more.
    kitchenRetry.setInterval(KitchenTickets::kRetryInterval);
    QObject::connect(&kitchenRetry, &QTimer::timeout,
                     [this] { gateway.runInTurn([this] { kitchen.RetryUnprinted(); }); });
    kitchenRetry.start();
}
