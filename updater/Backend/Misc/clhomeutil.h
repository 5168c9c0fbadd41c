#pragma once

namespace CL_Home {

// State of the updater's repair and backup of the old installation.
class Util
{
public:
    Util() = delete;

    // True after a successful backup of the old data in this run of the updater.
    static bool m_bBackupOK;
};

} // namespace CL_Home
