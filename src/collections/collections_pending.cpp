// Collection classes not built yet.
#include "klv/collections.h"

namespace klv {

CCFormInfoArray::CCFormInfoArray() : entries_(kCapacity + 1) {}

}  // namespace klv
