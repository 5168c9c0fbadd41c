#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

#include <memory>

#include "hmi_commonsource/CommonCore/Common/qmlrowlist.h"

namespace HMI {
class IMainWindow;
class IMachineData;
class ISession;
} // namespace HMI

// One row of the maintenance list. The two percentages are offered as double and
// kept as whole numbers, cut toward zero.
class CStatusListViewData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int column0 READ column0 WRITE setColumn0 NOTIFY m_Column0Changed)
    Q_PROPERTY(QString column1 READ column1 WRITE setColumn1 NOTIFY m_Column1Changed)
    Q_PROPERTY(double column2 READ column2 WRITE setColumn2 NOTIFY m_Column2Changed)
    Q_PROPERTY(double column3 READ column3 WRITE setColumn3 NOTIFY m_Column3Changed)
public:
    explicit CStatusListViewData(QObject *parent = nullptr);

    int column0() const { return m_column0; }
    void setColumn0(int value);
    QString column1() const { return m_column1; }
    void setColumn1(const QString &value);
    double column2() const { return m_column2; }
    void setColumn2(double value);
    double column3() const { return m_column3; }
    void setColumn3(double value);

signals:
    void m_Column0Changed();
    void m_Column1Changed();
    void m_Column2Changed();
    void m_Column3Changed();

private:
    qint32 m_column0 = 0;
    QString m_column1;
    qint32 m_column2 = 0;
    qint32 m_column3 = 0;
};

// One instruction line beside the help picture.
class CListViewHelpData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString header READ header WRITE setHeader NOTIFY m_headerChanged)
public:
    explicit CListViewHelpData(QObject *parent = nullptr);

    QString header() const { return m_header; }
    void setHeader(const QString &value);

signals:
    void m_headerChanged();

private:
    QString m_header;
};

// The maintenance page: the tasks with the share of their interval that remains,
// the confirmation of a task done, and the help pictures with their instruction
// lines. The data are the class-wide lists of MData::WartungUtil.
class CMaintainenceScreen : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CMaintainenceScreen)
public:
    CMaintainenceScreen(HMI::IMainWindow &window, HMI::IMachineData &home, HMI::ISession &session,
                        QObject *parent = nullptr);
    ~CMaintainenceScreen() override;

    QQmlPropertyMap *controlPropertyData() { return m_controlPropertyMap.get(); }

    void initialize();

    // The rows of the maintenance list and of the instruction list. Rows of an older
    // list stay valid until the event loop runs after refreshListView().
    Q_INVOKABLE QList<QObject *> getMaintainenceListViewData();
    Q_INVOKABLE QList<QObject *> getMaintainenceHelpListViewData();
    // The page became active: captions again after a language change, then refresh.
    Q_INVOKABLE void m_WartungActivated();
    Q_INVOKABLE void m_listStatus_SelectedIndexChanged(int i);
    // A press on the help picture: page through the pictures or move the selection.
    Q_INVOKABLE void m_imageControl_MouseDown(int x, int y, int width, int height, int maxrow);
    // Daily, weekly and interval mode.
    Q_INVOKABLE void softKey0OnClick();
    Q_INVOKABLE void softKey1OnClick();
    Q_INVOKABLE void softKey2OnClick();
    // Confirms the selected task (or the weekly check).
    Q_INVOKABLE void softKey4OnClick();
    Q_INVOKABLE void softKey5OnClick();

    void RefreshData();
    void ShowListWartung(int unused);
    void ResetLine(int position);
    void ShowImageHelpER2M(unsigned int id);
    void ShowHelpWartung(int unused, unsigned int id, int picture);
    void getMapWartung();

    // State for the tests and the page.
    unsigned int wartungID() const { return m_uiWartungID; }
    int sollIndex() const { return m_iSollIndex; }
    int imageIndex() const { return m_iImageIndex; }
    const QMap<int, int> &imageMap() const { return m_mapImageHelp; }

public slots:
    void Data_EventNewData();

signals:
    // Either row list was rebuilt; the page fetches its models again.
    void refreshListView();

private:
    int selectedIndex() const;
    void setArrows(bool up, bool down, bool right, bool left);
    QString imagePath(unsigned int id, int picture) const;
    // Position of the last target with the ID; -1 when none has it.
    static int lastTargetWithId(unsigned int id);

    HMI::IMainWindow &m_window;
    HMI::IMachineData &m_home;
    HMI::ISession &m_session;
    quint32 m_uiWartungID = 0;
    qint32 m_iSollIndex = 0;
    qint32 m_iImageIndex = 0;
    bool m_bTaeglich = false;
    bool m_bWoechentlich = false;
    QMap<int, int> m_mapImageHelp;
    std::unique_ptr<QQmlPropertyMap> m_controlPropertyMap;
    // The rows of the status table and of the help table.
    Common::QmlRowList m_listStatusRows;
    Common::QmlRowList m_listHelpRows;
};
