/*
 * Gives the shared message box, naming rule, crash handler and backup restore the display tool's
 * own behaviour. installSharedClassVariants hands each of them a table or a function, which the
 * shared classes then use in place of code that knows this tool. The button sets take two steps: a
 * number of the tool leads to a table index, and the index to the set.
 */
#include "display/Backend/variants.h"

#include "display/Backend/MachineType/machinetypes.h"
#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/hmiutil.h"
#include "hmi_commonsource/Backend/crashhandler.h"
#include "hmi_commonsource/Backend/restorebackup.h"

namespace Dorvin {

namespace {

using Set = HMI::CMessageBoxDialog::ButtonSet;

// Under each enumerator of HMI::MessageBoxButtons the tool's set of that meaning;
// the tool's extra set (OK without the exit button) follows at the end.
QVector<Set> toolButtonTable()
{
    // Eight enumerators and kOkWithoutExit, which is index 8, make nine entries; a further set
    // needs a larger table. Each entry holds up to three pairs of button and answer, with an empty
    // name and AnswerNone for an unused button.
    QVector<Set> table(9);
    table[HMI::AbortRetryIgnore] = {"cmdAbort",     HMI::AnswerAbort,  "cmdRetry", HMI::AnswerRetry,
                                    "cmdIgnore",    HMI::AnswerIgnore, false,      true,
                                    HMI::AnswerNone};
    table[HMI::OK] = {"cmdOK", HMI::AnswerOK, "", HMI::AnswerNone, "", HMI::AnswerNone, true, true, HMI::AnswerOK};
    table[HMI::OKCancel] = {"cmdOK",         HMI::AnswerOK, "cmdCancel", HMI::AnswerCancel, "",
                            HMI::AnswerNone, true,          true,        HMI::AnswerCancel};
    table[HMI::RetryCancel] = {"cmdRetry", HMI::AnswerRetry, "cmdCancel", HMI::AnswerCancel, "", HMI::AnswerNone, true,
                               true,       HMI::AnswerCancel};
    table[HMI::YesNo] = {"cmdYes",        HMI::AnswerYes, "cmdNo", HMI::AnswerNo, "",
                         HMI::AnswerNone, false,          false,   HMI::AnswerNo};
    table[HMI::YesNoCancel] = {"cmdYes",          HMI::AnswerYes, "cmdNo", HMI::AnswerNo,    "cmdCancel",
                               HMI::AnswerCancel, true,           true,    HMI::AnswerCancel};
    table[HMI::Cancel] = {"cmdCancel", HMI::AnswerCancel, "", HMI::AnswerNone, "", HMI::AnswerNone, true,
                          true,        HMI::AnswerCancel};
    table[HMI::NoButtons] = {"",    HMI::AnswerNone, "", HMI::AnswerNone, "", HMI::AnswerNone, false,
                             false, HMI::AnswerNone};
    // Differs from the OK set only in its two flags; button and answers are the same.
    table[kOkWithoutExit] = {"cmdOK",         HMI::AnswerOK, "",    HMI::AnswerNone, "",
                             HMI::AnswerNone, false,         false, HMI::AnswerOK};
    return table;
}

} // namespace

// The comparison is case-sensitive. With "Part" and "Part - Copy" in the list, "Part" gives "Part
// - Copy(1)"; copying "Part - Copy" itself gives "Part - Copy - Copy".
QString uniqueName(const QString &name, const QStringList &existing)
{
    if (!existing.contains(name))
        return name;
    QString copy = name + QStringLiteral(" - Copy");
    if (!existing.contains(copy))
        return copy;
    // Ends without an upper limit because a finite list cannot hold every number.
    for (int n = 1;; ++n) {
        QString candidate = copy + QStringLiteral("(%1)").arg(n);
        if (!existing.contains(candidate))
            return candidate;
    }
}

void installSharedClassVariants()
{
    // The position in the list below is the tool's number and the value is the table index: number
    // 2 leads to index 8, number 3 to OKCancel. A change of order would show other buttons for the
    // same number.
    HMI::CMessageBoxDialog::setButtonTable(toolButtonTable());
    // The tool's set numbers 0 to 8 and where each lies in the table.
    HMI::CMessageBoxDialog::setButtonNumbers({HMI::AbortRetryIgnore, HMI::OK, kOkWithoutExit, HMI::OKCancel,
                                              HMI::RetryCancel, HMI::YesNo, HMI::YesNoCancel, HMI::Cancel,
                                              HMI::NoButtons});
    HMI::HmiUtil::setUniqueNameRule(&uniqueName);
    HMI::CrashHandler::setFileTime([](const QFileInfo &file) { return file.lastModified(); });
    // The installed type is looked up whenever the function is called, not fixed at this point.
    CRestoreBackup::setInstalledMachineTypeName([] {
        return MachineType::MachineTypes::findNameForType(MachineType::MachineTypes::getInstalledMachineType());
    });
}

} // namespace Dorvin
