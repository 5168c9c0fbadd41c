#pragma once

#include <QQuickItem>
#include <QString>

// The PDF view item of the help viewer (QML module "Xpdf" 4.2).
class XpdfItem : public QQuickItem
{
    Q_OBJECT
public:
    explicit XpdfItem(QQuickItem *parent = nullptr);
    ~XpdfItem() override;

    // The global set-up of the PDF renderer; runs once, before any page with a PDF
    // view is created.
    static void init(const QString &configFile);
    static bool isInitialized();

private:
    static bool s_initialized;
};
