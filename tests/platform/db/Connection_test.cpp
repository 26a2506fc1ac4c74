#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/Error.h"
#include "support/SavedEnvironment.h"
#include "support/TestDatabase.h"

#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <QDir>
#include <QSqlDatabase>
#include <QTemporaryFile>
#include <QtEndian>
#include <QUrl>
#include <sys/socket.h>
#include <thread>
#include <tuple>
#include <unistd.h>

using platform::db::Connection;
using namespace orvtest;

namespace
{

class ConnectionTest : public orvtest::BackendTest
{
protected:
    TestDatabase db { GetParam() };
    Connection& connection = *db.connection();

    void insertIndex(const QString& id)
    {
        connection.execute("insert into report_index (report_id) values ('" + id + "')");
    }
    QString ids() const
    {
        QStringList list;
        for (const QStringList& row : db.rows("select report_id from report_index"))
            list << row[0];
        return list.join(',');
    }
};

TEST_P(ConnectionTest, NestedLevelsCommitOnlyWithTheOutermost)
{
    connection.beginTrans();
    insertIndex("A");
    connection.commitTrans();
    connection.beginTrans();
    connection.beginTrans();
    insertIndex("B");
    connection.commitTrans();
    EXPECT_TRUE(connection.inTransaction());
    connection.rollbackTrans();
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_EQ(ids(), "A");

    connection.beginTrans();
    connection.beginTrans();
    insertIndex("C");
    connection.commitTrans();
    connection.commitTrans();
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_EQ(ids(), "A,C");
}

// An inner rollback ends every level; the outer handler's commit fails, its rollback is quiet.
TEST_P(ConnectionTest, InnerRollbackEndsEveryLevel)
{
    connection.beginTrans();
    insertIndex("A");
    connection.beginTrans();
    connection.rollbackTrans();
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_THROW(connection.commitTrans(), platform::Error);
    EXPECT_NO_THROW(connection.rollbackTrans());
    EXPECT_EQ(ids(), "");
}

// Tolerated work that fails is undone up to its failure on either database, and the transaction
// around it stays usable.
TEST_P(ConnectionTest, ToleratedFailureIsUndoneAndKeepsTheTransactionUsable)
{
    connection.beginTrans();
    insertIndex("A");
    EXPECT_FALSE(connection.tolerate([&] {
        insertIndex("B");
        insertIndex("B");
    }));
    EXPECT_FALSE(connection.tolerate([&] { connection.execute("insert into no_such_table values (1)"); }));
    EXPECT_TRUE(connection.tolerate([&] { insertIndex("C"); }));
    insertIndex("D");
    connection.commitTrans();
    EXPECT_EQ(ids(), "A,C,D");
}

// A snapshot's reads see the database as the first one saw it: on PostgreSQL another connection's commit
// meanwhile is not seen (on SQLite the snapshot's lock keeps such a commit out until it ends). A failure
// inside ends the snapshot and reaches the caller.
TEST_P(ConnectionTest, AReadSnapshotSeesNoCommitOfOthersMeanwhile)
{
    insertIndex("A");
    const auto failing = [&] { connection.readSnapshot([] { throw platform::Error(1, "test", "failed"); }); };
    EXPECT_THROW(failing(), platform::Error);
    EXPECT_FALSE(connection.inTransaction());
    if (GetParam() == Backend::SQLite)
        GTEST_SKIP() << "a writer on SQLite waits for the snapshot to end";
    const auto other = Connection::open(db.url());
    QStringList seen;
    connection.readSnapshot([&] {
        seen << ids();
        other->execute("insert into report_index (report_id) values ('B')");
        seen << ids();
    });
    EXPECT_EQ(seen, QStringList({ "A", "A" }));
    EXPECT_EQ(ids(), "A,B");
}

TEST_P(ConnectionTest, FailedStatementReportsItselfAndItsNumber)
{
    try {
        connection.execute("update missing_table set a = 1");
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::errors::DatabaseError);
        EXPECT_EQ(e.source(), "Connection");
        EXPECT_TRUE(e.description().endsWith("\nupdate missing_table set a = 1"));
    }
}

TEST_P(ConnectionTest, ExecuteCountsAffectedRowsAndBindsValues)
{
    insertIndex("A");
    insertIndex("B");
    EXPECT_EQ(
        connection.execute("update report_index set report_name = ? where report_id <> ?", { "it's", "B" }),
        1);
    EXPECT_EQ(db.rows("select report_id, report_name from report_index"),
        (QList<QStringList> { { "A", "it's" }, { "B", "" } }));
}

TEST_P(ConnectionTest, ScriptSplitsOnlyAtStatementEnds)
{
    connection.executeScript(
        "-- two rows; one statement each\n"
        "insert into report_index (report_id, note) values ('A', 'x;y');\n"
        "/* a ; comment */ insert into report_index (report_id, note) values ('B', '--');\n");
    EXPECT_EQ(db.rows("select report_id, note from report_index"),
        (QList<QStringList> { { "A", "x;y" }, { "B", "--" } }));
}

// A text holding a second statement runs nothing of it; a closing ";" with a comment after it is fine.
TEST_P(ConnectionTest, ASecondStatementIsRefusedBeforeAnythingRuns)
{
    insertIndex("A");
    const QString text = "insert into report_index (report_id) values ('B'); delete from report_index";
    try {
        connection.execute(text);
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.description(), "只能执行一条SQL语句，第二条语句被拒绝：" + text);
    }
    EXPECT_EQ(ids(), "A");
    // A backslash is no escape: on PostgreSQL in a session so set, whatever the database's default.
    if (GetParam() == Backend::PostgreSQL)
        connection.execute("set standard_conforming_strings = on");
    EXPECT_EQ(
        connection.execute("insert into report_index (report_id, note) values ('B\\', 'x;y'); -- z"), 1);
    EXPECT_EQ(db.rows("select report_id, note from report_index"),
        (QList<QStringList> { { "A", "" }, { "B\\", "x;y" } }));
    if (GetParam() != Backend::PostgreSQL)
        return;
    // A session that reads backslashes as escapes has its texts read so.
    const QString escaping = "select 'a\\'; delete from report_index; --'";
    EXPECT_THROW(connection.run(escaping), platform::Error);
    connection.execute("set standard_conforming_strings = off");
    EXPECT_THROW(
        connection.execute("insert into report_index (report_id) values ('C\\', ';')"), platform::Error);
    connection.run(escaping);
    EXPECT_EQ(ids(), "A,B\\");
}

struct CollationCase {
    const char* condition;
    int count;
};

TEST_P(ConnectionTest, TextComparesWithoutRegardToCase)
{
    connection.execute(
        "insert into report_info (report_id, info_type, note) values ('R1', 'PAGE_SIZE', 'A'), "
        "('R1', 'DATA_ROWS', 'b')");
    const CollationCase cases[] = {
        { "info_type='page_size'", 1 },
        { "info_type in ('page_size', 'data_rows')", 2 },
        { "info_type like 'page%'", 1 },
        { "report_id='r1'", 2 },
        { "note = 'a'", 1 },
        { "note > 'a'", 1 },
    };
    for (const CollationCase& c : cases)
        EXPECT_EQ(db.scalar(QString("select count(*) from report_info where ") + c.condition),
            QString::number(c.count))
            << c.condition;
    EXPECT_EQ(db.rows("select distinct info_type from report_info where info_type = 'PAGE_size'"),
        (QList<QStringList> { { "PAGE_SIZE" } }));
}

TEST_P(ConnectionTest, TrimmedTextStillComparesWithoutRegardToCase)
{
    if (GetParam() == Backend::SQLite)
        GTEST_SKIP() << "SQLite compares function results by their bytes";
    connection.execute("insert into table_description (table_name) values (' WSDA ')");
    EXPECT_EQ(
        db.scalar("select count(*) from table_description where ltrim(rtrim(table_name)) = 'wsda'"), "1");
}

// A second connection whose transaction reads before it writes, while the first one holds its write
// open for a while: the second waits its turn and both are kept.
TEST_P(ConnectionTest, ATransactionWaitsForAnotherOnesCommit)
{
    connection.beginTrans();
    insertIndex("A");
    QString failure;
    std::chrono::milliseconds waited {};
    std::thread second([&] {
        try {
            const auto other = Connection::open(db.url());
            const auto start = std::chrono::steady_clock::now();
            other->beginTrans();
            other->execute("select count(*) from report_index");
            other->execute("insert into report_index (report_id) values ('B')");
            other->commitTrans();
            waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
        } catch (const platform::Error& error) {
            failure = error.description();
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    connection.commitTrans();
    second.join();
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_EQ(ids(), "A,B");
    if (GetParam() == Backend::SQLite) {
        EXPECT_GE(waited.count(), 400) << "SQLite has one writer at a time";
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ConnectionTest, testing::ValuesIn(allBackends()), BackendTestName());

TEST(ConnectionOpen, UnreachableDatabaseThrowsAndAFileOpensOnSQLite)
{
    EXPECT_THROW(Connection::open("sqlite:/no/such/folder/x.db"), platform::Error);
    EXPECT_THROW(Connection::open("postgresql://nobody@127.0.0.1:1/none"), platform::Error);
    const QString file = QDir::temp().filePath("orv-dialect-test.db");
    EXPECT_EQ(Connection::open(file)->dialect(), platform::db::Dialect::SQLite);
    QFile::remove(file);
}

TEST(ConnectionOpen, ShowsNoPassword)
{
    const std::pair<const char*, const char*> cases[] = {
        { "postgresql://user:secret@host:1/db", "postgresql://user:***@host:1/db" },
        { "postgres://user:p%40ss%3Aw@host/db?sslmode=disable",
            "postgres://user:***@host/db?sslmode=disable" },
        { "postgresql://user:p@ss@host/db", "postgresql://user:***@host/db" },
        { "postgresql://:secret@host/db", "postgresql://:***@host/db" },
        { "postgresql://user@host:5432/db", "postgresql://user@host:5432/db" },
        { "postgresql://host/db", "postgresql://host/db" },
        { "sqlite:/data/a@b:c.db", "sqlite:/data/a@b:c.db" },
        { "odbc:DSN=archive;UID=sa;PWD=secret;APP=x", "odbc:DSN=archive;UID=sa;PWD=***;APP=x" },
        { "odbc:Driver=x; password = {a;b}}c} ;UID=sa", "odbc:Driver=x; password = *** ;UID=sa" },
        { "odbc:DSN=a;ClientSecret=s;Pwd=p", "odbc:DSN=a;ClientSecret=***;Pwd=***" },
        { "postgresql://u@h/db?password=s", "postgresql://u@h/db?password=***" },
        { "postgresql://u@h:5432/db?sslmode=require&sslpassword=s@x&application_name=a",
            "postgresql://u@h:5432/db?sslmode=require&sslpassword=***&application_name=a" },
        { "postgres://u:p@h/db?Pass%57ord=s&a=b", "postgres://u:***@h/db?Pass%57ord=***&a=b" },
        { "postgresql://u@h/db?password=s&t&a=b", "postgresql://u@h/db?password=***&***&a=b" },
        { "postgresql://u:p?w@h/db", "postgresql://u:***@h/db" },
        { "postgresql://u@h/db?client_secret=s&a=b", "postgresql://u@h/db?client_secret=***&a=b" },
        // Texts that are SQLite files' names for want of a scheme.
        { " postgresql://u:secret@h/db", " postgresql://u:***@h/db" },
        { "sqlite://u:secret@/a.db", "sqlite://u:***@/a.db" },
        { "a.db?password=secret&b=c", "a.db?password=***&b=c" },
        { "host=h password=secret user=u", "host=h password=*** user=u" },
        { "password = 'sec ret\\' x' sslpassword=s dbname=a", "password = *** sslpassword=*** dbname=a" },
    };
    for (const auto& [url, shown] : cases)
        EXPECT_EQ(platform::db::maskedUrl(url), shown) << url;

    skipUnlessAvailable(Backend::PostgreSQL);
    const QUrl server(qEnvironmentVariable("ORV_TEST_PG"));
    const QString user = server.userName() + ":Geheim-42@" + server.host();
    for (const QString& url : { "postgresql://" + user + ":1/db",
             "postgresql://" + user + QString(":%1/orv_no_such_db").arg(server.port()) }) {
        try {
            Connection::open(url);
            ADD_FAILURE() << "opened " << url.toStdString();
        } catch (const platform::Error& e) {
            EXPECT_FALSE(e.description().contains("Geheim")) << e.description().toStdString();
            EXPECT_TRUE(e.description().endsWith(platform::db::maskedUrl(url)));
        }
    }
}

// A URL of an unknown scheme or with a port that is not a number is refused before any connection is
// made, naming the scheme as typed or the URL without its password; file paths stay SQLite files.
TEST(ConnectionOpen, UnknownSchemesAndPortsAreRefusedNamingNoPassword)
{
    const std::pair<const char*, const char*> refused[] = {
        { "postgresq://u:Geheim@h/db", "不支持的数据库地址类型“postgresq://”" },
        { "postgresql:/u:Geheim@h/db", "不支持的数据库地址类型“postgresql:/”" },
        { "postgresql://u:Geheim@h:54x/db",
            "数据库服务器的端口不是 0 到 65535 的数字：postgresql://u:***@h:54x/db" },
        { "postgresql://u@h:65536/db?password=Geheim",
            "数据库服务器的端口不是 0 到 65535 的数字：postgresql://u@h:65536/db?password=***" },
        { "postgresql://u:Geh/eim@h/db",
            "数据库服务器的端口不是 0 到 65535 的数字：postgresql://u:***@h/db" },
    };
    const qsizetype connections = QSqlDatabase::connectionNames().size();
    for (const auto& [url, told] : refused) {
        try {
            Connection::open(url);
            ADD_FAILURE() << "opened " << url;
        } catch (const platform::Error& e) {
            EXPECT_TRUE(e.description().startsWith(QString::fromUtf8(told))) << e.description().toStdString();
            EXPECT_FALSE(e.description().contains("Geheim")) << e.description().toStdString();
        }
    }
    // The colons of an IPv6 host are no port: without one the URL goes to the server, whose answer is told.
    try {
        Connection::open("postgresql://nobody@[::1]/orv_none");
    } catch (const platform::Error& e) {
        EXPECT_FALSE(e.description().startsWith(QStringLiteral("数据库服务器的")))
            << e.description().toStdString();
    }
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), connections);

    const std::pair<const char*, const char*> files[] = {
        { "C:\\data\\a.db", "C:\\data\\a.db" },
        { "/data/a:b.db", "/data/a:b.db" },
        { ":memory:", ":memory:" },
        { "SQLite:a:b.db", "a:b.db" },
    };
    for (const auto& [url, file] : files)
        EXPECT_EQ(platform::db::sqliteFileOf(url), QString::fromUtf8(file)) << url;
}

// Plays a PostgreSQL server that asks for the password in clear and keeps what it is sent: the test
// server trusts every login, so only this shows the password that a URL without one gets from libpq.
QString passwordSentBy(const QString& user)
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(listener, reinterpret_cast<sockaddr*>(&address), size);
    listen(listener, 1);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    QString sent;
    std::thread server([&] {
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0)
            return;
        const auto read = [client](qsizetype length) {
            QByteArray data(length, '\0');
            return recv(client, data.data(), length, MSG_WAITALL) == length ? data : QByteArray();
        };
        // The start-up message is answered with a request for the password in clear, which comes back as
        // "p", its length and the password.
        const QByteArray length = read(4);
        if (length.size() == 4 && !read(qFromBigEndian<qint32>(length.constData()) - 4).isEmpty()) {
            send(client, "R\0\0\0\x08\0\0\0\x03", 9, 0);
            const QByteArray head = read(5);
            if (head.size() == 5)
                sent = QString::fromUtf8(read(qFromBigEndian<qint32>(head.constData() + 1) - 4).constData());
        }
        close(client);
    });
    EXPECT_THROW(
        Connection::open(QStringLiteral("postgresql://%1@127.0.0.1:%2/db?sslmode=disable&gssencmode=disable")
                             .arg(user)
                             .arg(ntohs(address.sin_port))),
        platform::Error);
    shutdown(listener, SHUT_RDWR);
    server.join();
    close(listener);
    return sent;
}

TEST(ConnectionOpen, AUrlWithoutPasswordTakesItFromTheEnvironmentOrThePasswordFile)
{
    const SavedEnvironment savedPassword { "PGPASSWORD" };
    const SavedEnvironment savedFile { "PGPASSFILE" };
    QTemporaryFile passwords;
    ASSERT_TRUE(passwords.open());
    passwords.write("127.0.0.1:*:db:orv:FromPgpass\n");
    passwords.close();
    qputenv("PGPASSFILE", QFile::encodeName(passwords.fileName()));
    const std::tuple<const char*, const char*, const char*> cases[] = {
        { "FromEnvironment", "orv", "FromEnvironment" },
        { nullptr, "orv", "FromPgpass" },
    };
    for (const auto& [environment, user, sent] : cases) {
        if (environment)
            qputenv("PGPASSWORD", environment);
        else
            qunsetenv("PGPASSWORD");
        EXPECT_EQ(passwordSentBy(QString::fromUtf8(user)), QString::fromUtf8(sent)) << user;
    }
}

// Made before main(), as the process-wide report state may be, and so destroyed after Qt's own
// list of connections.
std::shared_ptr<Connection> keptUntilExit;

TEST(ConnectionOpen, ConnectionKeptByAStaticObjectEndsQuietlyWithTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString file = QDir::temp().filePath("orv-exit-test.db");
    EXPECT_EXIT(
        {
            keptUntilExit = Connection::open(file);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    QFile::remove(file);
}

} // namespace
