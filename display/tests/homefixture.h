#pragma once

#include "display/Backend/chomescreen.h"
#include "display/Backend/variants.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/frontendhooks.h"
#include "hmi_commonsource/Backend/Misc/tests/fakeusbmanagement.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "hmi_commonsource/Backend/cbackendbase.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QScopedPointer>

// A home screen of the tool on the sandbox's edge-bander folder, with a scripted
// stick manager and the plain messages recorded.
struct HomeFixture
{
    QString home = TestSupport::sandboxPath("/home/quelto");
    FakeUsbManagement *usb = nullptr;
    QStringList messages;
    QScopedPointer<CHomeScreen> screen;
    // Set: the program's own stick manager over the stub tools, with this "blkid"
    // output; unset: the scripted one.
    QByteArray realSticks;

    // Without the edge-bander folder the home folder is taken as it is.
    void build(const QByteArray &configuration = "MaschinenNr=12.34\n", bool edgeBander = true)
    {
        TestSupport::StubTool::install("blkid", {realSticks, {}, 0});
        if (edgeBander) {
            QDir().mkpath(home + "/P_Vorla_17/Log");
            TestFiles::putFile(home + "/P_Vorla_17/Configuration.ini", configuration);
        }
        Dorvin::installSharedClassVariants();
        Config::Configuration::setStartValues();
        if (realSticks.isEmpty()) {
            CHomeScreen::setUsbManagementFactory([this](QObject *parent) {
                usb = new FakeUsbManagement(parent);
                return usb;
            });
        } else {
            CHomeScreen::setUsbManagementFactory({});
        }
        HMI::FrontendHooks::setShowMessage([this](const QString &text) { messages << text; });
        HMI::CLogMessage::setLogFolder([] { return Config::ConfigurationBase::strTESTLAUF_DIR; });
        screen.reset(new CHomeScreen());
        CBackendBase::m_homeScreen = screen.data();
    }

    ~HomeFixture()
    {
        CBackendBase::m_homeScreen = nullptr;
        HMI::FrontendHooks::setShowMessage({});
        CHomeScreen::setUsbManagementFactory({});
    }

    QString status() const { return screen->controlPropertyData()->value("strStatustext.Text").toString(); }
    QString colour() const { return screen->controlPropertyData()->value("strStatustext.Color").toString(); }
};
