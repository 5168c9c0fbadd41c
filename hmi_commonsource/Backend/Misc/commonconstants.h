/*
 * Holds the text constants shared by the programs: punctuation for composed messages, and the
 * parts of Qt logging rules. A rule is a category name followed directly by a command suffix, with
 * SEPARATOR between rules, which is the format QLoggingCategory::setFilterRules reads. The
 * constants are inline, so all including sources share one object of each. The two extern
 * constants at the end are defined in cmessagehandler.cpp, because one is assembled from a list
 * and the other is obtained by a call to Qt.
 */
#pragma once

#include <QString>
#include <QtGlobal>

// Punctuation used when messages are composed from translated pieces.
namespace Language {
inline const QString space = QStringLiteral(". ");
inline const QString dotSpace = QStringLiteral(". ");
inline const QString dot = QStringLiteral(".");
inline const QString dotDotDot = QStringLiteral("...");
inline const QString colon = QStringLiteral(":");
inline const QString colonSpace = QStringLiteral(": ");
inline const QString question = QStringLiteral("?");
inline const QString spaceQuestion = QStringLiteral(" ?");
inline const QString exclamation = QStringLiteral("!");
inline const QString exclamationSpace = QStringLiteral("! ");
inline const QString bracketOpen = QStringLiteral("(");
// The blank stands before this bracket and after bracketSpaceClose, so "a", bracketSpaceOpen, "b",
// bracketSpaceClose and "c" join to "a (b) c" without further blanks.
inline const QString bracketSpaceOpen = QStringLiteral(" (");
inline const QString bracketSpaceClose = QStringLiteral(") ");
inline const QString bracketClose = QStringLiteral(")");
} // namespace Language

// Logging rule texts and category names. The programs apply none of the rules;
// they are kept for whoever wants to switch categories on a panel.
namespace Logging {

// Qt reads one rule per line, so two rules joined without this would not be recognised as two.
inline const QString SEPARATOR = QStringLiteral("\n");

// The suffixes bring their own leading dot: CAT_QML + CMD_DEBUG_ENABLED gives "qml.debug=true".
inline const QString CMD_DEBUG_ENABLED = QStringLiteral(".debug=true");
inline const QString CMD_DEBUG_DISABLED = QStringLiteral(".debug=false");
inline const QString CMD_INFO_ENABLED = QStringLiteral(".info=true");
inline const QString CMD_INFO_DISABLED = QStringLiteral(".info=false");
inline const QString CMD_WARNING_ENABLED = QStringLiteral(".warning=true");
inline const QString CMD_WARNING_DISABLED = QStringLiteral(".warning=false");
inline const QString CMD_CRITICAL_ENABLED = QStringLiteral(".critical=true");
inline const QString CMD_CRITICAL_DISABLED = QStringLiteral(".critical=false");

// The asterisk matches every category name. Qt lets later rules override earlier ones, so
// exceptions for single categories belong after this text, with a SEPARATOR first, since it does
// not end in one.
inline const QString CMD_ALL_ENABLED =
    QStringLiteral("*.debug=true\n*.info=true\n*.warning=true\n*.critical=true\n*.fatal=true");

// Has to match the name given to Q_LOGGING_CATEGORY in cmessagehandler.cpp, or a rule built from
// it matches nothing.
inline const QString CAT_MESSAGEHANDLER = QStringLiteral("msgHandler");
// Qt's category for plain qDebug() and similar calls that name no category.
inline const QString CAT_DEFAULT = QStringLiteral("default");
inline const QString CAT_QML = QStringLiteral("qml");
// Not part of the list behind CMD_QT_DEFAULT_CAT_DISABLE, and neither are the three names above.
inline const QString CAT_QTTXTLAYOUT = QStringLiteral("qt.text.layout");

// From here on the names have to equal Qt's own spelling; a rule for an unknown name has no effect
// and raises no error. A name added here joins the combined rule text once buildQtCategoryRules
// lists it too.
inline const QString CAT_QTFONTDB = QStringLiteral("qt.text.font.db");
inline const QString CAT_QTFONTMATCH = QStringLiteral("qt.text.font.match");
inline const QString CAT_QTCACHE = QStringLiteral("qt.accessibility.cache");
inline const QString CAT_QTFILE = QStringLiteral("qt.core.filesystemwatcher");
inline const QString CAT_QTOPENGLDC = QStringLiteral("qt.opengl.diskcache");
inline const QString CAT_QTXKBCOMP = QStringLiteral("qt.xkb.compose");
inline const QString CAT_QTQPAGL = QStringLiteral("qt.qpa.gl");
inline const QString CAT_QTQPAXDND = QStringLiteral("qt.qpa.xdnd");
inline const QString CAT_QTQPAEVENTS = QStringLiteral("qt.qpa.events");
// Needs its own entry: without a wildcard a rule covers the exact name, so one for "qt.qpa.events"
// leaves this category untouched.
inline const QString CAT_QTQPAEVENTREAD = QStringLiteral("qt.qpa.events.reader");
inline const QString CAT_QTQPAINEVENTS = QStringLiteral("qt.qpa.input.events");
inline const QString CAT_QTASM = QStringLiteral("qt.v4.asm");
inline const QString CAT_QTGUIICC = QStringLiteral("qt.gui.icc");
inline const QString CAT_QTSCMAP = QStringLiteral("qt.gui.shortcutmap");
inline const QString CAT_QTFOCUS = QStringLiteral("qt.quick.focus");
inline const QString CAT_QTMOUSE = QStringLiteral("qt.quick.mouse");
inline const QString CAT_QTMOUSETARGET = QStringLiteral("qt.quick.mouse.target");
inline const QString CAT_QTPTREVENT = QStringLiteral("qt.quick.pointer.events");
inline const QString CAT_QTPTRGRAB = QStringLiteral("qt.quick.pointer.grab");
inline const QString CAT_QTIMAGE = QStringLiteral("qt.quick.image");
inline const QString CAT_QTCTRLSTYLE = QStringLiteral("qt.quick.controls.style");
inline const QString CAT_QTCTRLTUMB = QStringLiteral("qt.quick.controls.tumbler");
inline const QString CAT_QTCTRLTUMBV = QStringLiteral("qt.quick.controls.tumblerview");
inline const QString CAT_QTHOVER = QStringLiteral("qt.quick.hover.trace");
inline const QString CAT_QTDIRTY = QStringLiteral("qt.quick.dirty");
inline const QString CAT_QTITEMVIEW_DR = QStringLiteral("qt.quick.itemview.delegaterecycling");
inline const QString CAT_QTITEMVIEW_LC = QStringLiteral("qt.quick.itemview.lifecycle");
inline const QString CAT_QTDIALOGS = QStringLiteral("qt.quick.dialogs.registration");
inline const QString CAT_QTSG_GENERAL = QStringLiteral("qt.scenegraph.general");
inline const QString CAT_QTSG_RENDERLOOP = QStringLiteral("qt.scenegraph.renderloop");
inline const QString CAT_QTSG_TRENDERER = QStringLiteral("qt.scenegraph.time.renderer");
inline const QString CAT_QTSG_TLOOP = QStringLiteral("qt.scenegraph.time.renderloop");
inline const QString CAT_QTSG_TTEXTURE = QStringLiteral("qt.scenegraph.time.texture");
inline const QString CAT_QTSG_TGLYPH = QStringLiteral("qt.scenegraph.time.glyph");
inline const QString CAT_QTSG_TCOMP = QStringLiteral("qt.scenegraph.time.compilation");
inline const QString CAT_QTDISKCACHE = QStringLiteral("qt.qml.diskcache");
// Qt reports removed bindings at info level, so a debug rule alone would not silence them.
inline const QString CAT_QTBINDINGREM = QStringLiteral("qt.qml.binding.removal");

// Switches the debug output of the Qt categories above off (one rule per line;
// the binding-removal category loses its info output instead).
extern const QString CMD_QT_DEFAULT_CAT_DISABLE;

// Qt's own message handler, taken before any other handler is installed. The
// debug log hands each finished line to it so that the console shows it too.
extern const QtMessageHandler QT_DEFAULT_MESSAGE_HANDLER;

} // namespace Logging
