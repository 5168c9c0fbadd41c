#pragma once

#include <QString>

namespace HMI {

// What the running program knows of its session: who is logged on, the language,
// the panel's display and image.
class ISession
{
public:
    ISession() = default;
    ISession(const ISession &) = default;
    ISession &operator=(const ISession &) = default;
    ISession(ISession &&) = default;
    ISession &operator=(ISession &&) = default;
    virtual ~ISession();

    // The level of the operator logged on at the user management (0 nobody, 100
    // renter ... 400 technician, 1000 super user); 0 while there is no user
    // management yet.
    virtual int currentUserGroupLevel() = 0;
    // The current language code (such as "de_DE"); empty before one is chosen.
    virtual QString currentLanguageCode() = 0;
    // The size in inch (10, 15 or 21) of the panel's own display.
    virtual unsigned int hardwareDisplaySize() = 0;
    // Applies a display size in inch (10, 15 or 21, not larger than the panel's
    // display); false, without effect, for any other size.
    virtual bool applyDisplaySize(unsigned int size) = 0;
    // The panel image's version text.
    virtual QString readImageVersion() = 0;
};

} // namespace HMI
