#pragma once
class QCoreApplication;

// SIGTERM and SIGINT end the event loop, so the program closes its connections as after "Beenden".
void QuitOnTerminationSignals(QCoreApplication& app);
