#pragma once

#include <QObject>

// The file browser's backend; its pages and operations come later.
class CFileBrowserScreen : public QObject
{
    Q_OBJECT

public:
    explicit CFileBrowserScreen(QObject *parent = nullptr);
    ~CFileBrowserScreen() override;
};
