// The collections travel with every charge group and detail line: creating,
// clearing and copying empty ones must not touch the heap; clearing a used
// one keeps its storage, and sorting needs no buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "klv/collections.h"

namespace {
// Counts operator new calls in this test binary.
std::size_t g_allocations = 0;
}  // namespace

// Every plain form of new and delete, so that all of them agree on malloc.
void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
  return operator new(size, t);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace klv {
namespace {

std::size_t allocations_during(void (*work)()) {
  const std::size_t before = g_allocations;
  work();
  return g_allocations - before;
}

TEST(CollectionStorage, EmptyCollectionsDoNotAllocate) {
  EXPECT_EQ(allocations_during([] {
              CCFormInfoArray forms;
              forms.Empty_Me();
              CCFormInfoArray copy = forms;
              copy = forms;
              (void)copy.used_count();
              (void)static_cast<const CCFormInfoArray&>(copy).GetCustomFormInfo(100);
              copy.SortArray();

              InsInfoArray ins;
              ins.Empty_Me();
              InsInfoArray ins_copy = ins;
              ins_copy.AddToMe(ins);

              NDCInfoArray ndc;
              ndc.Empty_Me();
              NDCInfoArray ndc_copy = ndc;
              (void)ndc_copy;
            }),
            0u);
}

TEST(CollectionStorage, ClearingAUsedCollectionKeepsItsStorage) {
  static CCFormInfoArray forms;
  for (int i = 0; i < 10; ++i) {
    CCFormInfo a;
    a.sChargeCustomForm = "CMS-846";
    a.sQuestionIDName = "LYMPHEDEMA";
    forms.AddTail(a);
  }
  EXPECT_EQ(allocations_during([] {
              forms.Empty_Me();
              CCFormInfo a;
              a.sChargeCustomForm = "CMS-846";
              a.sQuestionIDName = "LYMPHEDEMA";
              a.sAnswerValue = "Y";
              forms.AddTail(a);
              forms.SortArray();
            }),
            0u);
  EXPECT_EQ(forms.used_count(), 1);
}

}  // namespace
}  // namespace klv
