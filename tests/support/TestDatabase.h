#pragma once

#include "data/Database.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class QTemporaryDir;

namespace hotel {
class TdmData;
} // namespace hotel

namespace hotel::test {

// SQLite always; PostgreSQL too when HOTEL_TEST_PG names a server.
std::vector<Engine> testEngines();
std::string engineName(const ::testing::TestParamInfo<Engine> &info);

// A fresh database with the schema and seed rows: a temp SQLite file, or a new PostgreSQL schema
// that is dropped again when the object goes.
class FreshDatabase {
public:
    explicit FreshDatabase(Engine engine);
    ~FreshDatabase();
    FreshDatabase(const FreshDatabase &) = delete;
    FreshDatabase &operator=(const FreshDatabase &) = delete;

    // A second, independent connection to the same database (another desk).
    std::unique_ptr<Database> openSecondConnection() const;
    std::unique_ptr<Database> takeDatabase() { return std::move(m_db); }
    Database &db() { return *m_db; }
    const DataSource &source() const { return m_source; }
    QString folder() const; // a temp folder that serves as the program folder
    // The database as hotelctl and other processes name it: the file path, or the test server's
    // address with this test's schema.
    QString address() const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    DataSource m_source;
    std::unique_ptr<Database> m_db;
};

// Test fixture run once per engine: a fresh database and a data module on it.
class DbTest : public ::testing::TestWithParam<Engine> {
public:
    DbTest();
    ~DbTest() override;

protected:
    void SetUp() override;
    void TearDown() override;
    Database &db();
    TdmData &dm() { return *m_dm; }
    FreshDatabase &fresh() { return *m_fresh; }
    bool isSqlite() const { return GetParam() == Engine::SQLite; }

    std::unique_ptr<FreshDatabase> m_fresh;
    std::unique_ptr<TdmData> m_dm;
};

#define HOTEL_INSTANTIATE_DB_TEST(Fixture)                                                                                                 \
    INSTANTIATE_TEST_SUITE_P(Engines, Fixture, ::testing::ValuesIn(::hotel::test::testEngines()), ::hotel::test::engineName)

} // namespace hotel::test
