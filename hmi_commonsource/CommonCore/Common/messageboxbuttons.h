#pragma once

namespace HMI {

// The button sets of the message box, as the machine HMI and the updater number
// them. The display tool has its own numbering and names its sets through its own
// table, so shared code names a set by its enumerator, never by a raw number.
enum MessageBoxButtons {
    AbortRetryIgnore = 0,
    OK = 1,
    OKCancel = 2,
    RetryCancel = 3,
    YesNo = 4,
    YesNoCancel = 5,
    Cancel = 6,
    NoButtons = 7
};

// The answers a button reports through the dialog's closing signal.
enum MessageBoxAnswer {
    AnswerNone = -1,
    AnswerAbort = 0,
    AnswerCancel = 1,
    AnswerIgnore = 2,
    AnswerNo = 3,
    AnswerOK = 5,
    AnswerRetry = 6,
    AnswerYes = 7
};

} // namespace HMI
