#include "refdata/reference_db.h"

namespace klv::test {
namespace {

class Connection : public ReferenceDbTest {};

TEST_F(Connection, Probe) {
  for (const char* dsn : {"klv_ref", "klv_noowner", "klv_absent", "klv_nosuch"}) {
    open_database(s(), dsn);
    std::cout << dsn << " good=" << s().ref.gbDBConnectionIsGood << " prefix=" << s().ref.owner_prefix << "\n";
    for (auto& m : queued()) std::cout << "  " << m << "\n";
    std::cout << s().host.gsReadinessLogText << "\n";
  }
}

}  // namespace
}  // namespace klv::test
