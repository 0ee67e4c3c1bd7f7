#include "gateway_core.h"

#include "gateway/gateway_station_config.h"
#include "platform/ini_file.h"
#include "startup/settings.h"
#include "startup/status_log.h"

namespace {

IniFile printerCodeFile(const Settings& settings) { return IniFile(PrinterCodeFilePath(settings)); }

}  // namespace

GatewayCore::GatewayCore(const IniFile& ini, Database& db, const Clock& clock, StatusLog& log, OperatorPort& op,
                         const Settings& settings)
    : codes(printerCodeFile(settings)),
      display(ReadCustomerDisplayConfig(codes.file())),
      pages(codes, op),
      channels(printerCodeFile(settings), display),
      printLog(clock, op, settings.logFolder),
      printEngine({codes, channels, op, printLog, pause, &pages}),
      sysLog(db, clock, op, settings.literals, settings.branchNumber, settings.registerNumber, settings.logFolder),
      kitchen({db, clock, printEngine, codes, op, sysLog, [&log](const QString& text, int h) { log.log(text, h); }},
              KitchenTicketSetup{settings.branchNumber, settings.registerNumber, settings.literals,
                                 settings.programFolder, false}),
      messages({db, printEngine, op, clock, rows, notes,
                [&log](const QString& text, qint32 h) { log.log(text, h); }}),
      work({messages}),
      link(ReadStationLinkSettings(ini)),
      gateway({link, db, log, op, rows, timer, work, settings.programFolder})
{
}
