#include "testsupport.h"
class TestAlarmPage : public QObject { Q_OBJECT };
PANEL_GUI_TEST_MAIN(TestAlarmPage)
#include "tst_alarmpage.moc"
