#pragma once

#include <QObject>
#include <QString>

namespace HMI {

// The size of the primary screen, the pointer out of sight, and emptying the alarm folder.
class HmiUtil : public QObject
{
    Q_OBJECT
public:
    explicit HmiUtil(QObject *parent = nullptr);

    // Measures the primary screen.
    void CapturingScreenSize();
    unsigned short getScreenWidth() const;
    unsigned short getScreenHeight() const;
    void setScreenWidth(const unsigned short &width);
    void setScreenHeight(const unsigned short &height);
    // Moves the mouse pointer to (width, height), just outside the screen.
    void setCursorOutsideScreen() const;
    // Removes the files and sub-folders of the folder (hidden entries stay); a link is
    // removed, never what it leads to. False when the folder is missing or an entry
    // could not be removed.
    bool deleteAlarms(QString folder);

private:
    unsigned short m_screenWidth = 0;
    unsigned short m_screenHeight = 0;
};

} // namespace HMI
