#include <QtTest>
class TestServiceParameter : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(TestServiceParameter)
#include "tst_serviceparameter.moc"
