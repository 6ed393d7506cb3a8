// The ODBC layer: handles freed in destructors, driver diagnostics turned
// into DbError, parameters bound as character data, columns read as text.
#include "refdata/odbc.h"

#include <algorithm>
#include <cstdint>

#include "refdata/state.h"

namespace klv {

// Deleting the connection runs ~Connection, which disconnects and frees both ODBC handles.
void ConnectionCloser::operator()(odbc::Connection* c) const noexcept { delete c; }

namespace odbc {
namespace {

// The first diagnostic record of handle; a call that left none still fails
// with a description that names it.
DbError diagnostic(SQLSMALLINT handle_type, SQLHANDLE handle, const char* call) {
  // One byte more than SQL_SQLSTATE_SIZE and zero-filled, so the five-character state is always
  // terminated, and stays empty if the driver writes none.
  SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  std::string message(SQL_MAX_MESSAGE_LENGTH, '\0');
  SQLRETURN rc = SQLGetDiagRec(handle_type, handle, 1, state, &native,
                               reinterpret_cast<SQLCHAR*>(message.data()),
                               static_cast<SQLSMALLINT>(message.size()), &length);
  // A message longer than the buffer comes back cut, with SQL_SUCCESS_WITH_INFO and length giving
  // its full size. It is read again into a buffer one byte longer for the terminator: a
  // 700-character message is re-read into 701 bytes.
  if (rc == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(message.size())) {
    message.assign(static_cast<std::size_t>(length) + 1, '\0');  // the message was cut: read it whole
    rc = SQLGetDiagRec(handle_type, handle, 1, state, &native,
                       reinterpret_cast<SQLCHAR*>(message.data()),
                       static_cast<SQLSMALLINT>(message.size()), &length);
  }
  // With no diagnostic record to read (SQL_NO_DATA, for instance), the error is a generic HY000
  // with native number 0 that names the failed call.
  if (!SQL_SUCCEEDED(rc)) return DbError("HY000", 0, std::string(call) + " failed");
  // The reported length is clamped to 0 through the buffer size before trimming, so a negative or
  // oversized length cannot make the resize go out of range.
  message.resize(std::min<std::size_t>(static_cast<std::size_t>(std::max<SQLSMALLINT>(length, 0)),
                                       message.size()));
  while (!message.empty() && (message.back() == '\0' || message.back() == '\n')) message.pop_back();
  return DbError(reinterpret_cast<const char*>(state), static_cast<int>(native), std::move(message));
}

// SQL_SUCCEEDED also accepts SQL_SUCCESS_WITH_INFO, so driver warnings never throw.
void check(SQLRETURN rc, SQLSMALLINT handle_type, SQLHANDLE handle, const char* call) {
  if (!SQL_SUCCEEDED(rc)) throw diagnostic(handle_type, handle, call);
}

// ODBC passes integer attributes in the pointer argument itself, not through a pointer to them.
SQLPOINTER integer_attribute(std::intptr_t value) { return reinterpret_cast<SQLPOINTER>(value); }

// Folds only ASCII A–Z; every other byte must match exactly.
bool same_name(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

// ---- connection ----------------------------------------------------------

Connection::Connection(const std::string& connection_string, std::chrono::seconds timeout)
    : timeout_(timeout) {
  try {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_))) {
      // The handle is nulled so that release() does not free a handle that was never allocated.
      env_ = SQL_NULL_HENV;
      throw DbError("HY001", 0, "ODBC environment could not be allocated");
    }
    // The ODBC 3 version must be set on the environment before a connection handle can be
    // allocated from it.
    check(SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, integer_attribute(SQL_OV_ODBC3), 0),
          SQL_HANDLE_ENV, env_, "SQLSetEnvAttr");
    check(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_), SQL_HANDLE_ENV, env_, "SQLAllocHandle");
    // A driver that cannot honour the login timeout keeps its own; that is
    // no reason to refuse the connection.
    SQLSetConnectAttr(dbc_, SQL_ATTR_LOGIN_TIMEOUT, integer_attribute(timeout.count()), 0);
    std::string text = connection_string;  // the API takes a non-const buffer
    check(SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS,
                           nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
          SQL_HANDLE_DBC, dbc_, "SQLDriverConnect");
    // Set only after the connect succeeds, so release() disconnects only a live connection.
    connected_ = true;
  } catch (...) {
    // A constructor that throws gets no destructor call, so whatever was allocated before the
    // failure is freed here.
    release();
    throw;
  }
}

Connection::~Connection() { release(); }

// The connection is disconnected before its handle is freed, and the connection handle is freed
// before its environment. Each handle is nulled afterwards, so a second call does nothing.
void Connection::release() noexcept {
  if (connected_) SQLDisconnect(dbc_);
  connected_ = false;
  if (dbc_ != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
  dbc_ = SQL_NULL_HDBC;
  if (env_ != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, env_);
  env_ = SQL_NULL_HENV;
}

// ---- statement -----------------------------------------------------------

Statement::Statement(Connection& connection, const std::string& sql) {
  check(SQLAllocHandle(SQL_HANDLE_STMT, connection.handle(), &stmt_), SQL_HANDLE_DBC,
        connection.handle(), "SQLAllocHandle");
  // As for the login timeout: the driver's own limit stands if it has no other.
  SQLSetStmtAttr(stmt_, SQL_ATTR_QUERY_TIMEOUT, integer_attribute(connection.timeout().count()), 0);
  std::string text = sql;
  // The length is passed explicitly rather than SQL_NTS, so the driver does not rely on a
  // terminator.
  SQLRETURN rc = SQLPrepare(stmt_, reinterpret_cast<SQLCHAR*>(text.data()),
                            static_cast<SQLINTEGER>(text.size()));
  if (!SQL_SUCCEEDED(rc)) {
    // The diagnostic record belongs to the statement handle, so it is read before that handle is
    // freed. The handle is freed here because the destructor will not run.
    DbError e = diagnostic(SQL_HANDLE_STMT, stmt_, "SQLPrepare");
    SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
    throw e;
  }
}

Statement::~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, stmt_); }

void Statement::execute(std::vector<std::string> values) {
  // Closes a cursor left by an earlier execute and drops its bindings, so one statement can run
  // again with fewer values.
  SQLFreeStmt(stmt_, SQL_CLOSE);
  SQLFreeStmt(stmt_, SQL_RESET_PARAMS);
  values_ = std::move(values);
  // Sized before any binding, so the addresses handed to the driver do not move. The driver reads
  // the bound buffers only at SQLExecute, which is why they are members.
  lengths_.assign(values_.size(), 0);
  for (std::size_t i = 0; i < values_.size(); ++i) {
    std::string& v = values_[i];
    lengths_[i] = static_cast<SQLLEN>(v.size());
    // The column size is at least 1, so an empty value is bound with size 1 and length 0.
    check(SQLBindParameter(stmt_, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR,
                           SQL_VARCHAR, std::max<SQLULEN>(v.size(), 1), 0, v.data(),
                           static_cast<SQLLEN>(v.size()), &lengths_[i]),
          SQL_HANDLE_STMT, stmt_, "SQLBindParameter");
  }
  const SQLRETURN rc = SQLExecute(stmt_);
  // SQL_NO_DATA from SQLExecute (a statement that touched no rows) is not treated as an error.
  if (rc != SQL_NO_DATA) check(rc, SQL_HANDLE_STMT, stmt_, "SQLExecute");
  // Names are read again after every execute, and row_ is left empty, so column() throws 3021
  // until fetch() reads a row.
  describe_columns();
}

void Statement::describe_columns() {
  names_.clear();
  row_.clear();
  SQLSMALLINT count = 0;
  check(SQLNumResultCols(stmt_, &count), SQL_HANDLE_STMT, stmt_, "SQLNumResultCols");
  for (SQLSMALLINT i = 1; i <= count; ++i) {
    SQLCHAR name[256] = {};
    SQLSMALLINT length = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    check(SQLDescribeCol(stmt_, static_cast<SQLUSMALLINT>(i), name, sizeof name, &length, &type,
                         &size, &digits, &nullable),
          SQL_HANDLE_STMT, stmt_, "SQLDescribeCol");
    // The 256-byte buffer holds names of up to 255 characters.
    names_.emplace_back(reinterpret_cast<const char*>(name));
  }
}

bool Statement::fetch() {
  // Cleared first, so after the last row column() throws 3021 rather than returning stale values.
  row_.clear();
  const SQLRETURN rc = SQLFetch(stmt_);
  if (rc == SQL_NO_DATA) return false;
  check(rc, SQL_HANDLE_STMT, stmt_, "SQLFetch");
  // Columns are read in order once per row: not every driver can go back.
  for (std::size_t i = 0; i < names_.size(); ++i)
    row_.push_back(read_column(static_cast<SQLUSMALLINT>(i + 1)));
  return true;
}

std::optional<std::string> Statement::read_column(SQLUSMALLINT number) {
  std::string value;
  char buffer[512];
  for (;;) {
    SQLLEN indicator = 0;
    const SQLRETURN rc = SQLGetData(stmt_, number, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
    // SQL_NO_DATA after earlier pieces marks the end of a long value.
    if (rc == SQL_NO_DATA) break;  // a long value read to its end
    check(rc, SQL_HANDLE_STMT, stmt_, "SQLGetData");
    if (indicator == SQL_NULL_DATA) return std::nullopt;
    // A full buffer holds 511 characters plus the terminator. A 1200-character value therefore
    // arrives as 511, 511 and then 178 characters, the last with SQL_SUCCESS.
    const bool cut = indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof buffer);
    value.append(buffer, cut ? sizeof buffer - 1 : static_cast<std::size_t>(indicator));
    if (rc == SQL_SUCCESS || !cut) break;
  }
  return value;
}

const std::optional<std::string>& Statement::column(std::string_view name) const {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (!same_name(names_[i], name)) continue;
    // The name matches a result column, but no row has been fetched.
    if (i >= row_.size())
      throw Fault(3021,
                  "Either BOF or EOF is True, or the current record has been deleted. Requested "
                  "operation requires a current record.");
    return row_[i];
  }
  // No result column has that name.
  throw Fault(3265,
              "Item cannot be found in the collection corresponding to the requested name or "
              "ordinal.");
}

std::string Statement::text(std::string_view name) const {
  const std::optional<std::string>& v = column(name);
  return v ? *v : std::string();
}

}  // namespace odbc
}  // namespace klv
