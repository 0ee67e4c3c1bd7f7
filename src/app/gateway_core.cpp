#include "gateway_core.h"

#include "common/settings.h"
#include "gateway/gateway_station_config.h"
#include "platform/ini_file.h"
#include "startup/status_log.h"

namespace {

IniFile printerCodeFile(const Settings& settings) { return IniFile(PrinterCodeFilePath(settings)); }

// The modules' status lines, each with the handheld it concerns (0: none).
StatusLine statusLinesTo(StatusLog& log)
{
    return [&log](const QString& text, qint32 h) { log.log(text, h); };
}

}  // namespace

GatewayCore::GatewayCore(const IniFile& ini, Database& db, const Clock& clock, StatusLog& log, OperatorPort& op,
                         const Settings& settings)
    : codes(printerCodeFile(settings)),
      display(ReadCustomerDisplayConfig(codes.file())),
      pages(codes, op),
      channels(printerCodeFile(settings), display),
      printLog(clock, op, settings.logFolder),
      printEngine({codes, channels, op, printLog, pause, &pages}),
      sysLog(db, clock, op, settings.branchNumber, settings.registerNumber, settings.logFolder),
      kitchen({db, clock, printEngine, codes, op, sysLog, statusLinesTo(log)},
              KitchenTicketSetup{settings.branchNumber, settings.registerNumber, settings.programFolder}),
      messages({db, printEngine, op, clock, rows, notes,
                statusLinesTo(log)}),
      link(ReadStationLinkSettings(ini)),
      screens(link, rows, work),
      pad({db, link, screens, rows, statusLinesTo(log)}),
      sender(db, clock, kitchen, statusLinesTo(log)),
      unsent({db, pad, screens, link, statusLinesTo(log)}),
      keys({db, link, screens, pad, statusLinesTo(log),
            {[this](HandheldSession& s) { return sender.SendOrder(s); }, {}, {},
             [this](HandheldSession& s) { return unsent.Offer(s); },
             [this](HandheldSession& s) { return unsent.Discard(s); }}}),
      work({db, screens, pad, keys, sender, unsent, messages, link, op, settings.programFolder, statusLinesTo(log)}),
      gateway({link, db, statusLinesTo(log), op, rows, timer, work, screens})
{
    keys.DropUnfinishedLearning();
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
