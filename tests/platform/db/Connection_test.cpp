#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/Error.h"
#include "support/TestDatabase.h"

#include <chrono>
#include <gtest/gtest.h>
#include <QDir>
#include <QUrl>
#include <thread>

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
    if (GetParam() == Backend::SQLite)
        EXPECT_GE(waited.count(), 400) << "SQLite has one writer at a time";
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
