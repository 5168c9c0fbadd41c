/*
 * Keeps the operator accounts in an SQLite file and decides who is logged on and what that level
 * may change. initialize() opens the file and loads the groups and the account rows; passwords
 * stay out of the rows and are read from the table at log-on. A log-on sets the current level,
 * passes it on to the PLC variables, and the account methods compare it with the levels of the
 * groups involved. Creating, editing and removing return an empty text on success and a translated
 * message otherwise. The folder must be set before initialize().
 */
#include "hmi/users/usermanagement.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/plcdata/vwvariables.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"
#include "hmi/users/userdata.h"
#include "hmi_commonsource/CommonCore/Common/messageboxbuttons.h"
#include "hmi_commonsource/CommonCore/Common/passwordhash.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QFileInfo>
#include <QQmlEngine>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

// An SQLite database in spite of its ending, not a script of SQL statements.
QString CUserManagement::m_strDatabaseFilePath = QStringLiteral("Vorla_usermanagement.sql");

namespace {

const int kDefaultIterations = 10000;

// Both affixes are part of the old digests already stored: with other values those rows no longer
// verify, while rows in the new form are not affected.
QString g_legacyPrefix = QStringLiteral("mirox");
QString g_legacySuffix = QStringLiteral("pesgun");
int g_iterations = kDefaultIterations;
// Empty means the folder of the program.
QString g_databaseFolder;

void trace(const QString &text)
{
    HMI::CExceptionLog::writeMemory(text);
}

// One warning, to the trace and to the debug log.
void warn(const QString &text)
{
    trace(QStringLiteral("Warning: ") + text);
    qCWarning(lcUsers).noquote() << text;
}

} // namespace

// Opens nothing yet; until initialize() has succeeded, databaseReady() is false and log-ons are
// refused.
CUserManagement::CUserManagement(HMI::IMainWindow &window, HMI::IHomeServices &home, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_home(home)
{
    trace(QStringLiteral("Beginning of user management screen constructor"));
    qRegisterMetaType<CUserGroupLevel::Level>();
    // Without a connection name this becomes the default connection of Qt Sql, which exists once
    // per process. Without the driver m_database stays invalid, and databaseReady() reports that.
    if (QSqlDatabase::drivers().contains(QStringLiteral("QSQLITE")))
        m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    trace(QStringLiteral("End of user management screen constructor"));
}

CUserManagement::~CUserManagement()
{
    disconnectDeleteAnswer();
    m_users.releaseAll();
    if (m_database.isOpen())
        m_database.close();
    // The name and the valid state are read first, because they are gone once the handle is reset.
    const QString connection = m_database.connectionName();
    const bool valid = m_database.isValid();
    // Qt wants no handle left on a connection that is being removed, so the member lets go of it
    // before removeDatabase().
    m_database = QSqlDatabase();
    if (valid)
        QSqlDatabase::removeDatabase(connection);
}

// ---- settings ---------------------------------------------------------------

void CUserManagement::setLegacyAffixes(const QString &prefix, const QString &suffix)
{
    g_legacyPrefix = prefix;
    g_legacySuffix = suffix;
}

void CUserManagement::setPbkdf2Iterations(int iterations)
{
    if (iterations < 1) {
        qCWarning(lcUsers).noquote() << QStringLiteral(
                                            "User management: password iteration count %1 out of range, using %2")
                                            .arg(iterations)
                                            .arg(kDefaultIterations);
        iterations = kDefaultIterations;
    }
    // Counts for passwords hashed from now on. Stored ones keep verifying, as their text carries
    // its own count, for example 10000 in "pbkdf2-sha256$10000$".
    g_iterations = iterations;
}

int CUserManagement::pbkdf2Iterations()
{
    return g_iterations;
}

void CUserManagement::setDatabaseFolder(const QString &folder)
{
    g_databaseFolder = folder;
}

QString CUserManagement::databasePath()
{
    const QString folder = g_databaseFolder.isEmpty() ? QCoreApplication::applicationDirPath() : g_databaseFolder;
    return folder + QLatin1Char('/') + m_strDatabaseFilePath;
}

// ---- passwords --------------------------------------------------------------

QString CUserManagement::GetCryptographicPassword(QString password)
{
    // The old digest must be reproduced exactly, or stored rows stop matching. The MD5 bytes end
    // at the first zero byte and are then read as UTF-8: bytes 41 42 00 7F and so on give "AB".
    // Invalid sequences turn into replacement characters, so the text cannot be turned back into
    // the bytes.
    const QByteArray text = (g_legacyPrefix + password + g_legacySuffix).toUtf8();
    QByteArray digest = QCryptographicHash::hash(text, QCryptographicHash::Md5);
    const int zero = digest.indexOf('\0');
    if (zero >= 0)
        digest.truncate(zero);
    return QString::fromUtf8(digest);
}

QString CUserManagement::hashPassword(const QString &password)
{
    return Common::PasswordHash::hashText(password, g_iterations);
}

// The stored text itself tells its form: with the prefix of the new form it is checked as such,
// otherwise the old digest is computed again and compared.
bool CUserManagement::verifyPassword(const QString &password, const QString &storedText)
{
    if (Common::PasswordHash::hasPrefix(storedText))
        return Common::PasswordHash::verify(password, storedText);
    return Common::PasswordHash::equalInConstantTime(GetCryptographicPassword(password).toUtf8(), storedText.toUtf8());
}

// ---- loading ----------------------------------------------------------------

void CUserManagement::initialize()
{
    trace(QStringLiteral("Beginning of user management initialize"));
    // Emptied before the early returns, so that without a database there are no groups and each
    // group name counts as NotSet.
    m_groups.clear();

    const QString path = databasePath();
    // SQLite creates a missing file when it opens one. The check keeps an absent database absent
    // instead of leaving an empty one behind.
    if (!QFileInfo(path).isFile()) {
        qCDebug(lcUsers) << "database file" << path << "does not exist";
        return;
    }
    m_database.setDatabaseName(path);
    if (!m_database.open()) {
        qCDebug(lcUsers).noquote() << QStringLiteral("error in opening database file: ") + path;
        return;
    }

    QSqlQuery groups(m_database);
    if (groups.exec(QStringLiteral("SELECT level, name from groups"))) {
        while (groups.next())
            m_groups.insert(CUserGroupLevel::Level(groups.value(0).toInt()), groups.value(1).toString());
    }

    loadAccounts();
    warnAboutWeakDigests();
    trace(QStringLiteral("End of user management initialize"));
}

void CUserManagement::loadAccounts()
{
    // Cleared before the query, so a failed query leaves an empty list and not the old rows.
    m_users.clear();
    QSqlQuery query(m_database);
    if (!query.exec(QStringLiteral("SELECT name, fullName, groupName from users"))) {
        qCDebug(lcUsers).noquote() << QStringLiteral("select query from users table failed: ")
                + m_database.lastError().text();
        return;
    }
    while (query.next()) {
        auto *user =
            new CUserData(query.value(0).toString(), query.value(1).toString(), query.value(2).toString(), this);
        // A page can get a row through getUserObject(); the explicit ownership keeps the QML
        // engine from deleting it while the list still holds it.
        QQmlEngine::setObjectOwnership(user, QQmlEngine::CppOwnership);
        m_users.append(user);
    }
}

// Accounts whose old digest is that short log on with a great many passwords.
void CUserManagement::warnAboutWeakDigests()
{
    QSqlQuery query(m_database);
    if (!query.exec(QStringLiteral("SELECT name, password FROM users")))
        return;
    while (query.next()) {
        const QString stored = query.value(1).toString();
        // Counts decoded characters: an old digest of 3 is reported, one of 4 is not. Nothing is
        // changed here; the row is rewritten in requestLogin().
        if (!Common::PasswordHash::hasPrefix(stored) && stored.size() < 4)
            warn(QStringLiteral("User management: account \"%1\" has a weak old password digest; "
                                "it is replaced at the account's next log-on")
                     .arg(query.value(0).toString()));
    }
}

bool CUserManagement::databaseReady() const
{
    return m_database.isValid() && m_database.isOpen();
}

// ---- groups -----------------------------------------------------------------

QStringList CUserManagement::getGroupList()
{
    return m_groups.values();
}

// The index is a position in getGroupList(), the same one createUser() and editUser() take.
// Outside the list the result is a null string.
QString CUserManagement::groupAt(int groupIndex)
{
    const QStringList groups = getGroupList();
    return groupIndex >= 0 && groupIndex < groups.size() ? groups.at(groupIndex) : QString();
}

// Searches the map by value. A name the table does not know, or an empty one, gives NotSet, both
// at log-on and in the permission checks.
CUserGroupLevel::Level CUserManagement::getLevelEnum(QString groupName)
{
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it) {
        if (it.value() == groupName)
            return it.key();
    }
    return CUserGroupLevel::NotSet;
}

int CUserManagement::getGroupLevel(const QString &groupName)
{
    return int(getLevelEnum(groupName));
}

// Each name is written out in its own tr() call because the translation tools collect literals,
// not variables. Another group gives a null string, even when the table holds it.
QString CUserManagement::getGroupDisplayName(QString groupName)
{
    if (groupName == QLatin1String("SuperUser"))
        return tr("SuperUser");
    if (groupName == QLatin1String("Technician"))
        return tr("Technician");
    if (groupName == QLatin1String("Renter"))
        return tr("Renter");
    if (groupName == QLatin1String("User"))
        return tr("User");
    if (groupName == QLatin1String("AdvancedUser"))
        return tr("AdvancedUser");
    return QString();
}

// Gives a null string without a database or for an unknown name. If several rows share the name,
// the last one read counts.
QString CUserManagement::getCurrentFullUserName(QString userName)
{
    QString result;
    if (!databaseReady())
        return result;
    QSqlQuery query(m_database);
    query.prepare(QStringLiteral("SELECT fullName FROM users WHERE name = :name"));
    query.bindValue(QStringLiteral(":name"), userName);
    if (query.exec()) {
        while (query.next())
            result = query.value(0).toString();
    }
    return result;
}

// An unknown account gives a null string, which getGroupLevel() turns into NotSet.
QString CUserManagement::getGroupName(QString userName)
{
    QString result;
    if (!databaseReady())
        return result;
    QSqlQuery query(m_database);
    query.prepare(QStringLiteral("SELECT groupName FROM users WHERE name = :name"));
    query.bindValue(QStringLiteral(":name"), userName);
    if (query.exec()) {
        while (query.next())
            result = query.value(0).toString();
    }
    return result;
}

// Searches the loaded rows, not the table, and compares the name exactly, including upper and
// lower case.
QObject *CUserManagement::getUserObject(QString userName)
{
    for (CUserData *user : m_users.rowsAs<CUserData>()) {
        if (user->userName() == userName)
            return user;
    }
    return nullptr;
}

QList<QObject *> CUserManagement::userData()
{
    QList<QObject *> visible;
    for (QObject *row : m_users.fetch()) {
        auto *user = static_cast<CUserData *>(row);
        // Accounts above the current level stay hidden: at level 400, groups of 200 and 400 are
        // listed and one of 1000 is not.
        if (getGroupLevel(user->group()) <= int(m_currentLevel))
            visible.append(user);
    }
    return visible;
}

// ---- log-on and log-off -----------------------------------------------------

void CUserManagement::setLogonBit(bool on)
{
    // Reads the word, changes one bit and writes it back, so that the other bits keep their
    // values.
    quint32 word = HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu();
    if (on)
        word |= Config::Constants::uiMaskUserLogedIn_Vorwahl;
    else
        word &= ~Config::Constants::uiMaskUserLogedIn_Vorwahl;
    HMI::VWVariables::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu(word);
}

void CUserManagement::setCurrentUserGroupLevel(CUserGroupLevel::Level level)
{
    // An unchanged level writes nothing to the PLC and emits nothing.
    if (level == m_currentLevel)
        return;
    const CUserGroupLevel::Level previous = m_currentLevel;
    // Set before the signal, which carries the old level: a slot gets the previous one as argument
    // and the new one from the object.
    m_currentLevel = level;
    quint32 word = HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2();
    // The service bit is on for Technician and the levels above it, and is cleared again when a
    // lower level follows.
    if (int(level) >= int(CUserGroupLevel::Technician))
        word |= Config::Constants::uiMaskServiceLogedIn_Vorwahl;
    else
        word &= ~Config::Constants::uiMaskServiceLogedIn_Vorwahl;
    HMI::VWVariables::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2(word);
    emit currentUserGroupLevelChanged(previous);
}

bool CUserManagement::requestLogin(QString userName, QString password)
{
    // Read before the variable is overwritten; it decides at the end whether the user really
    // changed.
    const QString previousUser = HMI::VWVariables::__getCURRENT_USER_NAME();

    // Names may repeat in the table, so the password is tried on each row with that name and the
    // matches are counted.
    int matches = 0;
    qint64 rowId = -1;
    QString storedText;
    QString groupName;
    if (databaseReady()) {
        QSqlQuery query(m_database);
        query.prepare(QStringLiteral("SELECT rowid, password, groupName FROM users WHERE name = :name"));
        query.bindValue(QStringLiteral(":name"), userName);
        if (query.exec()) {
            while (query.next()) {
                const QString stored = query.value(1).toString();
                if (!verifyPassword(password, stored))
                    continue;
                ++matches;
                rowId = query.value(0).toLongLong();
                storedText = stored;
                groupName = query.value(2).toString();
            }
        }
    }

    // Exactly one row must match. None means an unknown name, a wrong password or no database, and
    // the message does not tell which. Two rows "dup" with the same password count 2 and are
    // refused, as it would be open whose group applies. Nothing has been changed so far, so a user
    // already logged on stays so.
    if (matches != 1) {
        HMI::CMessageBoxDialog::Show(tr("InvalidPassword"), tr("Anmelden"), HMI::OK, false);
        return false;
    }

    // Only here is the plain password both at hand and known to be right, which the new form
    // needs.
    if (!Common::PasswordHash::hasPrefix(storedText))
        upgradeStoredPassword(rowId, userName, password);

    const CUserGroupLevel::Level level = getLevelEnum(groupName);
    setCurrentUserGroupLevel(level);
    HMI::VWVariables::__setCURRENT_USER_NAME(userName);
    HMI::VWVariables::__setCURRENT_USER_LEVEL(level);
    HMI::VWVariables::__setCURRENT_USER_FULLNAME(getCurrentFullUserName(userName));
    HMI::VWVariables::__setCURRENT_USER_GROUPNAME(getGroupName(userName));
    setLogonBit(true);
    // Counts each successful log-on, also when the same user logs on again; userChanged below is
    // emitted just for a different name.
    HMI::VWVariables::setUser_UserChange(HMI::VWVariables::getUser_UserChange() + 1);
    m_home.setHomeScreenFrontendEnableStates();
    if (userName != previousUser)
        emit userChanged();
    return true;
}

// A row that logged on with the old digest gets the new form; the log-on stands
// when that fails.
void CUserManagement::upgradeStoredPassword(qint64 rowId, const QString &userName, const QString &password)
{
    QSqlQuery query(m_database);
    // Addresses the row by rowid, since another row with the same name may hold a different
    // password.
    query.prepare(QStringLiteral("UPDATE users SET password = :password WHERE rowid = :rowid"));
    query.bindValue(QStringLiteral(":password"), hashPassword(password));
    query.bindValue(QStringLiteral(":rowid"), rowId);
    // An update that runs but finds no row is no SQL error, so the number of rows is checked too.
    if (!query.exec() || query.numRowsAffected() != 1)
        warn(QStringLiteral("User management: the password of account \"%1\" was not rewritten in the new form: %2")
                 .arg(userName, query.lastError().text()));
}

// May be called with nobody logged on: the level is then left as it is, but the counter still
// rises and userChanged is emitted.
void CUserManagement::requestLogout()
{
    setCurrentUserGroupLevel(CUserGroupLevel::NotSet);
    HMI::VWVariables::__setCURRENT_USER_NAME(QString());
    HMI::VWVariables::__setCURRENT_USER_LEVEL(CUserGroupLevel::NotSet);
    HMI::VWVariables::__setCURRENT_USER_FULLNAME(QString());
    setLogonBit(false);
    m_home.setHomeScreenFrontendEnableStates();
    HMI::VWVariables::setUser_UserChange(HMI::VWVariables::getUser_UserChange() + 1);
    emit userChanged();
}

// ---- accounts ---------------------------------------------------------------

QString CUserManagement::refuse(const char *function, const QString &need)
{
    // The reason goes to the trace and the log, while the caller gets the same short text for each
    // refusal.
    warn(QStringLiteral("User management: %1 refused at level %2: %3")
             .arg(QLatin1String(function))
             .arg(int(m_currentLevel))
             .arg(need));
    return tr("Permission denied");
}

QString CUserManagement::createUser(QString userName, QString fullUserName, int groupIndex, QString password)
{
    // Looks through all loaded rows, also those userData() hides from the current level, so a
    // hidden name is reported as taken.
    if (getUserObject(userName))
        return tr("UserExists");

    const QStringList groups = getGroupList();
    // Checked before at(), which must not get an index outside the list. Without a database the
    // list is empty, so the call already ends here with the refusal.
    if (groupIndex < 0 || groupIndex >= groups.size())
        return refuse("createUser", QStringLiteral("needs a group of the group list"));
    const int needed = getGroupLevel(groups.at(groupIndex));
    // Nobody creates an account above their own level: at 300 a group of 300 is accepted and one
    // of 400 is refused.
    if (needed > int(m_currentLevel))
        return refuse("createUser", QStringLiteral("needs level %1").arg(needed));

    const QString groupName = groupAt(groupIndex);
    if (!databaseReady())
        return tr("Error in adding user. %1").arg(m_database.lastError().text());
    QSqlQuery query(m_database);
    query.prepare(QStringLiteral("INSERT INTO users (name, fullName, password, groupName) "
                                 "VALUES (:name, :fullName, :password, :groupName)"));
    query.bindValue(QStringLiteral(":name"), userName);
    query.bindValue(QStringLiteral(":fullName"), fullUserName);
    query.bindValue(QStringLiteral(":password"), hashPassword(password));
    query.bindValue(QStringLiteral(":groupName"), groupName);
    if (!query.exec())
        return tr("Error in adding user. %1").arg(query.lastError().text());

    // The row joins the list after the insert has succeeded, so the list shows no account the
    // table lacks.
    auto *user = new CUserData(userName, fullUserName, groupName, this);
    QQmlEngine::setObjectOwnership(user, QQmlEngine::CppOwnership);
    m_users.append(user);
    return QString();
}

QString CUserManagement::editUser(QString userName, int groupIndex, QString password, bool editPassword)
{
    // Comes before the group checks, so without a database the caller reads this text and not a
    // refusal.
    if (!databaseReady())
        return tr("Database is not valid.");

    const QStringList groups = getGroupList();
    if (groupIndex < 0 || groupIndex >= groups.size())
        return refuse("editUser", QStringLiteral("needs a group of the group list"));
    const int needed = getGroupLevel(groups.at(groupIndex));
    if (needed > int(m_currentLevel))
        return refuse("editUser", QStringLiteral("needs level %1").arg(needed));

    const QString groupName = groupAt(groupIndex);
    // Together with the check in removeUser() this keeps "su" in place with its group, whoever is
    // logged on.
    if (userName == QLatin1String("su") && groupName != QLatin1String("SuperUser"))
        return tr("Cannot change group of user su");

    // The check above covers the group to be given, this one the group the account has now. At
    // level 400, moving an account of 1000 to 200 passes the first, as 200 is allowed, and is
    // refused here.
    const int present = getGroupLevel(getGroupName(userName));
    if (int(m_currentLevel) < present)
        return refuse("editUser", QStringLiteral("needs level %1").arg(present));

    QSqlQuery group(m_database);
    group.prepare(QStringLiteral("UPDATE users SET groupName = :groupName WHERE name = :name"));
    group.bindValue(QStringLiteral(":groupName"), groupName);
    group.bindValue(QStringLiteral(":name"), userName);
    if (!group.exec())
        return tr("Error in updating group. %1").arg(group.lastError().text());

    // An UPDATE for an unknown name succeeds without touching a row, so it is this lookup that
    // reports the unknown user.
    auto *user = qobject_cast<CUserData *>(getUserObject(userName));
    if (!user)
        return tr("UnknownUser");
    user->setGroup(groupName);

    // Without editPassword the password argument is ignored. The group is already stored at this
    // point, so an error from here on concerns the password alone.
    if (editPassword) {
        QSqlQuery update(m_database);
        update.prepare(QStringLiteral("UPDATE users SET password = :password WHERE name = :name"));
        update.bindValue(QStringLiteral(":password"), hashPassword(password));
        update.bindValue(QStringLiteral(":name"), userName);
        if (!update.exec())
            return tr("Error in updating password. %1").arg(update.lastError().text());
    }
    return QString();
}

QString CUserManagement::removeUser(QString userName)
{
    if (userName == QLatin1String("su"))
        return tr("Cannot delete user su");
    // Compares with the name requestLogin() stored, so the account in use cannot be removed while
    // it is logged on.
    if (userName == HMI::VWVariables::__getCURRENT_USER_NAME())
        return tr("Cannot delete actual user");
    const int present = getGroupLevel(getGroupName(userName));
    if (int(m_currentLevel) < present)
        return refuse("removeUser", QStringLiteral("needs level %1").arg(present));
    if (!databaseReady())
        return tr("Database is not valid.");

    QSqlQuery query(m_database);
    query.prepare(QStringLiteral("DELETE FROM users WHERE name = :name"));
    query.bindValue(QStringLiteral(":name"), userName);
    if (!query.exec())
        return tr("Error in deleting user. %1").arg(query.lastError().text());

    // Works on a local list and hands it back with replace(). A name that is not in the list
    // leaves it as it is, and the result is still the empty text of success.
    QList<QObject *> users = m_users.rows();
    for (int i = 0; i < users.size(); ++i) {
        if (static_cast<CUserData *>(users.at(i))->userName() == userName) {
            // Pages may still hold the object until they refresh their table.
            users.removeAt(i);
            m_users.replace(users);
            break;
        }
    }
    return QString();
}

// ---- removal confirmation ---------------------------------------------------

void CUserManagement::showDeleteDialog()
{
    // The call does not deliver the answer; that comes later through dialogClosed.
    HMI::CMessageBoxDialog::Show(tr("msgRemoveUser"), tr("Error"), HMI::OKCancel, false);
    // Opening the dialog again must not leave two connections, or one answer would run the removal
    // twice.
    disconnectDeleteAnswer();
    m_deleteAnswer = connect(&m_home.messageBoxBackend(), &HMI::CMessageBoxDialog::dialogClosed, this,
                             &CUserManagement::onDeleteDialogClosed);
}

void CUserManagement::disconnectDeleteAnswer()
{
    if (m_deleteAnswer)
        disconnect(m_deleteAnswer);
    // The empty handle makes a further call do nothing, so the destructor may call this at any
    // time.
    m_deleteAnswer = QMetaObject::Connection();
}

void CUserManagement::onDeleteDialogClosed(int answer)
{
    // The connection serves one answer. The message box is shared, and the closing of a later,
    // unrelated box would otherwise count as consent to a removal.
    disconnectDeleteAnswer();
    if (answer != HMI::AnswerOK)
        return;
    // The name is taken from the home screen when the answer arrives, not when the dialog was
    // opened.
    const QString userName = m_home.homeScreenControlValue(QStringLiteral("strUserData")).toString();
    const QString result = removeUser(userName);
    // Emitted after a refused removal too, before the error is shown.
    emit updateTableChanged();
    if (!result.isEmpty())
        m_window.showErrorMessage(result);
}
