// A small ODBC layer over unixODBC for the reference-data lookups: a
// connection (with its own environment), prepared statements with "?"
// parameter markers, rows read column by column and columns found by name.
//
// Every driver failure is thrown as DbError, a Fault whose number is the
// driver's native error and whose description is the driver's message, so
// the lookups' fault paths report it like any other run-time fault.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/frame.h"

namespace klv::odbc {

// The first diagnostic record of a failed ODBC call.
class DbError : public Fault {
 public:
  DbError(std::string sqlstate, int native_error, std::string message)
      : Fault(native_error, std::move(message)), sqlstate_(std::move(sqlstate)) {}
  const std::string& sqlstate() const { return sqlstate_; }

 private:
  std::string sqlstate_;
};

class Connection {
 public:
  // Connects with a full connection string (no prompt). `timeout` bounds the
  // login and every statement run on the connection. Throws DbError.
  Connection(const std::string& connection_string, std::chrono::seconds timeout);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  SQLHDBC handle() const { return dbc_; }
  std::chrono::seconds timeout() const { return timeout_; }

 private:
  void release() noexcept;

  SQLHENV env_ = SQL_NULL_HENV;
  SQLHDBC dbc_ = SQL_NULL_HDBC;
  bool connected_ = false;
  std::chrono::seconds timeout_;
};

class Statement {
 public:
  // Prepares sql on the connection. Throws DbError.
  Statement(Connection& connection, const std::string& sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Binds the values to the "?" markers in order, as character data, and
  // runs the statement. Throws DbError.
  void execute(std::vector<std::string> values = {});

  // Reads the next row; false after the last one. Throws DbError.
  bool fetch();

  // The current row's value of the named column (names compare without
  // regard to case, as the database does); nullopt for Null. A name the
  // result does not have throws Fault 3265.
  const std::optional<std::string>& column(std::string_view name) const;
  // The same with Null as empty text.
  std::string text(std::string_view name) const;

 private:
  void describe_columns();
  std::optional<std::string> read_column(SQLUSMALLINT number);

  SQLHSTMT stmt_ = SQL_NULL_HSTMT;
  std::vector<std::string> values_;   // the bound parameters live as long as the statement
  std::vector<SQLLEN> lengths_;
  std::vector<std::string> names_;    // result column names
  std::vector<std::optional<std::string>> row_;
};

}  // namespace klv::odbc
