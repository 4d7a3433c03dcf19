// The selectors' entry list: finding an object by its identity among entries held through
// another interface, with missing entries, repeated objects and every change of the list, checked
// against a plain walk that compares each entry with the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Events/ObjectsRegistrator.h"
#include "host/object.h"

namespace {

using zvapi::IAPIObjectIID;

struct ISecondFace : zvapi::IAPIObject {
  ZV_INTERFACE_ID(L"6d0f1c52-8a3b-4e27-9f64-2b7e5a1c3d90");
};
ZV_DEFINE_INTERFACE_ID(ISecondFace);

// An object answering two interfaces at two different addresses.
class TwoFaced : public host::Object<zvapi::IZelvraAPIObject, ISecondFace> {};

using Entries = SelectorEntries<zvapi::IZelvraAPIObjectPtr>;

int SlowFind(const Entries& entries, const zvapi::SmartPtr<ISecondFace>& obj) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (zvapi::IsSameObject(entries[i], obj)) return int(i);
  return -1;
}

struct Pool {
  explicit Pool(size_t n) {
    for (size_t i = 0; i < n; ++i) {
      const zvapi::IZelvraAPIObjectPtr object(new TwoFaced);
      objects.push_back(object);
      seconds.push_back(zvapi::QueryPtr<ISecondFace>(object));
    }
  }
  std::vector<zvapi::IZelvraAPIObjectPtr> objects;
  std::vector<zvapi::SmartPtr<ISecondFace>> seconds;
};

TEST(SelectorEntries, FindsEachEntryByItsOtherInterfaceAtTheEdgesOfTheScannedBlocks) {
  struct Case {
    size_t count;
    // Positions holding no object.
    std::vector<size_t> missing;
  };
  const Case cases[] = {{0, {}},         {1, {}},     {63, {0}},         {64, {63}},
                        {65, {64}},      {127, {}},   {128, {5, 127}},   {130, {128, 129}},
                        {1000, {999}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Pool pool(c.count + 1);
    Entries entries;
    for (size_t i = 0; i < c.count; ++i) {
      const bool gone = std::find(c.missing.begin(), c.missing.end(), i) != c.missing.end();
      entries.push_back(gone ? nullptr : pool.objects[i]);
    }
    ASSERT_EQ(entries.size(), c.count);
    for (size_t i = 0; i < c.count; ++i) {
      const bool gone = std::find(c.missing.begin(), c.missing.end(), i) != c.missing.end();
      EXPECT_EQ(entries.Find(pool.seconds[i]), gone ? -1 : int(i)) << i;
    }
    // The object never listed, and a null object: the first missing entry.
    EXPECT_EQ(entries.Find(pool.seconds[c.count]), -1);
    EXPECT_EQ(entries.Find(zvapi::IZelvraAPIObjectPtr()),
              c.missing.empty() ? -1 : int(c.missing.front()));
  }
}

// A small pool repeats objects often; a large one lists most objects once, so that they are found
// from where they were last seen while the changes before them shift them.
TEST(SelectorEntries, AgreesWithAWalkOverTheHostThroughEveryChange) {
  const struct {
    size_t pool;
    int steps;
    // How many objects of the pool are looked for after each step (all of a small pool).
    size_t probes;
    // One clearing in so many steps of the kind that clears, at random; 0 for none.
    size_t clearing;
  } cases[] = {{40, 3000, 40, 20}, {3000, 2000, 12, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pool);
    Pool pool(c.pool);
    Entries entries;
    std::mt19937 random(5);
    auto any = [&](size_t n) { return size_t(random() % n); };
    for (int step = 0; step < c.steps; ++step) {
      const size_t kind = any(10);
      // An object of the pool (repeats allowed), or now and then a missing one.
      const size_t drawn = any(c.pool);
      const zvapi::IZelvraAPIObjectPtr object = any(8) == 0 ? nullptr : pool.objects[drawn];
      if (kind < 4 || entries.empty()) {
        entries.push_back(object);
      } else if (kind < 6) {
        entries.insert(any(entries.size() + 1), object);
      } else if (kind < 8) {
        entries.erase(any(entries.size()));
      } else if (kind < 9) {
        entries.set(any(entries.size()), object);
      } else if (c.clearing && any(c.clearing) == 0) {
        entries.clear();
      }
      ASSERT_EQ(entries.Objects().size(), entries.size());
      for (size_t k = 0; k < c.probes; ++k) {
        const size_t i = c.probes == c.pool ? k : k == 0 ? drawn : any(c.pool);
        ASSERT_EQ(entries.Find(pool.seconds[i]), SlowFind(entries, pool.seconds[i]))
            << "step " << step << " object " << i;
      }
      // Objects listed now, at their places.
      if (!entries.empty()) {
        const size_t at = any(entries.size());
        if (entries[at]) {
          const auto second = zvapi::QueryPtr<ISecondFace>(entries[at]);
          ASSERT_EQ(entries.Find(second), SlowFind(entries, second));
        }
      }
      ASSERT_EQ(entries.Find(zvapi::SmartPtr<ISecondFace>()),
                SlowFind(entries, zvapi::SmartPtr<ISecondFace>()));
    }
  }
}

}  // namespace
