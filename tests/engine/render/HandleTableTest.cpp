/*
 * Checks that a handle stops working once its object is destroyed, even after the slot has been
 * given to another object. The table is tested directly first, then through the null render
 * device, which must show the same behaviour for textures.
 */
#include <gtest/gtest.h>

#include "engine/render/HandleTable.h"
#include "engine/render/NullRenderDevice.h"

TEST(HandleTable, ADestroyedObjectsHandleNeverNamesTheObjectThatReusesItsSlot) {
    HandleTable<TextureHandle, unsigned> table;
    const TextureHandle first = table.Add(11);
    ASSERT_TRUE(first);
    ASSERT_NE(table.Find(first), nullptr);
    EXPECT_EQ(*table.Find(first), 11u);

    EXPECT_EQ(table.Remove(first), 11u);
    EXPECT_EQ(table.Find(first), nullptr);
    EXPECT_EQ(table.Remove(first), std::nullopt) << "a second destroy must not free the slot again";

    const TextureHandle second = table.Add(22);
    EXPECT_EQ(second.slot, first.slot) << "the slot is reused";
    // The slots are equal but the handles are not, so a handle must carry more than its slot; that
    // difference lets the table reject the old one.
    EXPECT_NE(second, first);
    EXPECT_EQ(table.Find(first), nullptr);
    EXPECT_EQ(*table.Find(second), 22u);
    EXPECT_EQ(table.Remove(first), std::nullopt) << "the stale handle cannot destroy the new object";
    EXPECT_NE(table.Find(second), nullptr);
}

TEST(HandleTable, NoHandleAndForeignHandlesFindNothing) {
    HandleTable<BufferHandle, unsigned> table;
    table.Add(5);
    EXPECT_EQ(table.Find(BufferHandle{}), nullptr);
    // Add never returned these values, so they must find nothing although one entry is stored.
    EXPECT_EQ(table.Find(BufferHandle{40, 1}), nullptr);
    EXPECT_EQ(table.Find(BufferHandle{1, 7}), nullptr);
    int visited = 0;
    table.ForEach([&visited](unsigned) { ++visited; });
    EXPECT_EQ(visited, 1);
}

TEST(HandleTable, TheHeadlessDeviceTellsStaleHandlesApart) {
    NullRenderDevice device;
    const TextureHandle old = device.CreateTexture({}, nullptr);
    device.DestroyTexture(old);
    const TextureHandle fresh = device.CreateTexture({}, nullptr);
    EXPECT_FALSE(device.Holds(old));
    EXPECT_TRUE(device.Holds(fresh));
    // A late second destroy must leave the new texture alone.
    device.DestroyTexture(old);
    EXPECT_TRUE(device.Holds(fresh));
}
