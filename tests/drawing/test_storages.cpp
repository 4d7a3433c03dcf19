// The host's user-data storages of a drawing's objects: names and keys, values and object lists,
// objects deleted from the drawing, and storages removed.
#include <gtest/gtest.h>

#include "LibFunctions.h"
#include "seams_drawing.h"

namespace {

zvapi::IZelvraAPIObjectPtr Segment(double y) {
  const auto container = zvapi::QueryPtr<zvapi::IDrawingContainer>(GetActiveView());
  return zvapi::QueryPtr<zvapi::IZelvraAPIObject>(LineSeg(container, 0, y, 10, y, 1));
}

TEST(Storages, NamesKeysValuesAndListsOfTheirOwnObject) {
  host::Document2D& doc = seams::NewDrawing();
  const zvapi::IUserDataStoragesMngPtr manager = doc.GetUserDataStoragesMng();
  const zvapi::IZelvraAPIObjectPtr a = Segment(0), b = Segment(5), c = Segment(9);
  EXPECT_FALSE(manager->GetStorages(a));
  const zvapi::IUserDataStoragesPtr storages = manager->GetOrCreateStorages(a);
  ASSERT_TRUE(storages);
  EXPECT_EQ(manager->GetStorages(a).get(), storages.get());
  EXPECT_FALSE(manager->GetStorages(b));
  // A name or key never met finds nothing and reads 0.
  EXPECT_FALSE(storages->GetStorage(L"Never"));
  const zvapi::IUserDataStoragePtr storage = storages->GetOrCreateStorage(L"First");
  ASSERT_TRUE(storage);
  EXPECT_EQ(storages->GetOrCreateStorage(L"First").get(), storage.get());
  EXPECT_NE(storages->GetOrCreateStorage(L"Second").get(), storage.get());
  // Keys met in another object's storage are still its own there.
  manager->GetOrCreateStorages(b)->GetOrCreateStorage(L"First")->AddValue(
      L"", zvapi::StorageValue(7.0), L"Other");
  EXPECT_EQ(storage->GetValue(L"Other").value, 0);
  EXPECT_EQ(storage->GetValue(L"Never").value, 0);

  storage->AddObjects(L"", {b, c}, L"List");
  storage->AddValue(L"", zvapi::StorageValue(1.5), L"Value");
  storage->AddValue(L"", zvapi::StorageValue(2.5), L"Value");
  storage->SetValue(L"", L"Value", zvapi::StorageValue(3.5), L"Renamed");
  storage->SetValue(L"", L"Missing", zvapi::StorageValue(4.5), L"");
  EXPECT_EQ(storage->GetKeys(), (std::vector<std::wstring>{L"List", L"Renamed", L"Missing"}));
  EXPECT_EQ(storage->GetValue(L"Renamed").value, 3.5);
  EXPECT_EQ(storage->GetValue(L"Value").value, 0);
  EXPECT_EQ(storage->GetValue(L"Missing").value, 4.5);
  // A list reads 0 as a value; a value is an empty list.
  EXPECT_EQ(storage->GetValue(L"List").value, 0);
  EXPECT_TRUE(storage->GetObjects(L"Renamed").empty());
  auto listed = storage->GetObjects(L"List");
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_TRUE(zvapi::IsSameObject(listed[0], b));
  EXPECT_TRUE(zvapi::IsSameObject(listed[1], c));

  // An object deleted from the drawing leaves every list, and its own storages go with it.
  ASSERT_TRUE(zvapi::QueryPtr<zvapi::IDrawingObject>(b)->Delete());
  listed = storage->GetObjects(L"List");
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_TRUE(zvapi::IsSameObject(listed[0], c));
  EXPECT_FALSE(manager->GetStorages(b));
  // An object listed in its own storage, then deleted, leaves nothing behind.
  const zvapi::IZelvraAPIObjectPtr d = Segment(12);
  manager->GetOrCreateStorages(d)->GetOrCreateStorage(L"Self")->AddObjects(L"", {d, c}, L"Me");
  EXPECT_EQ(manager->GetStorages(d)->GetStorage(L"Self")->GetObjects(L"Me").size(), 2u);
  ASSERT_TRUE(zvapi::QueryPtr<zvapi::IDrawingObject>(d)->Delete());
  EXPECT_FALSE(manager->GetStorages(d));

  // Cleared, the storage has no keys; removed, the object has no storages until made anew.
  storage->Clear(L"");
  EXPECT_TRUE(storage->GetKeys().empty());
  EXPECT_TRUE(manager->RemoveStorages(a));
  EXPECT_FALSE(manager->RemoveStorages(a));
  EXPECT_FALSE(manager->GetStorages(a));
  const zvapi::IUserDataStoragesPtr again = manager->GetOrCreateStorages(a);
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->GetStorage(L"First"));
}

}  // namespace
