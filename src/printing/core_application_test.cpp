// Serial ports and sockets want a Qt application object in the thread that uses them; pages and
// the print window want a widget application.
#include "testsupport/widget_application.h"

GW_WIDGET_TEST_APPLICATION();
