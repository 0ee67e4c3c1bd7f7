#include "gateway_core.h"

#include "gateway/gateway_station_config.h"
#include "platform/ini_file.h"
#include "startup/settings.h"
#include "startup/status_log.h"

namespace {

IniFile printerCodeFile(const Settings& settings) { return IniFile(PrinterCodeFilePath(settings)); }

// The modules' status lines, each with the handheld it concerns (0: none).
std::function<void(const QString&, qint32)> statusLinesTo(StatusLog& log)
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
              KitchenTicketSetup{settings.branchNumber, settings.registerNumber,
                                 settings.programFolder, false}),
      messages({db, printEngine, op, clock, rows, notes,
                statusLinesTo(log)}),
      link(ReadStationLinkSettings(ini)),
      screens(link, rows, work),
      pad({db, link, screens, rows, statusLinesTo(log)}),
      sender(db, clock, kitchen, statusLinesTo(log)),
      keys({db, link, screens, pad, statusLinesTo(log), {[this](HandheldSession& s) { return sender.SendOrder(s).allSent(); }, {}, {}}}),
      work({db, screens, pad, keys, sender, messages, statusLinesTo(log)}),
      gateway({link, db, log, op, rows, timer, work, screens, settings.programFolder})
{
    keys.DropUnfinishedLearning();
}
