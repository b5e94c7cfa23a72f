/*
 * Tests the heap with the search's own labels: growth, order of extraction, ties and errors. The
 * tags tell apart labels of equal distance, which CompareTo does not.
 */
#include "game/ui/AlgorithmDijkstra.h"
#include "game/ui/BinaryMinHeap.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using Label = AlgorithmDijkstra::Label;

// Makes a distinct pointer value from the id, 16 for id 1. It is only compared, never
// dereferenced.
static RoadPoint* Tag(int id) { return reinterpret_cast<RoadPoint*>(static_cast<intptr_t>(id) * 16); }

TEST(BinaryMinHeapTest, GrowsFrom15To31To63AndExtractsInOrder)
{
    BinaryMinHeap<Label> heap;
    struct Case
    {
        int items;
        int capacity;
    };
    int added = 0;
    // The heap and the count carry over between cases, so the 16th and the 32nd item each trigger
    // a growth.
    for (Case c : {Case{15, 15}, Case{16, 31}, Case{31, 31}, Case{32, 63}})
    {
        for (; added < c.items; ++added)
            heap.AddItem(Label(static_cast<float>((added * 37) % 101), Tag(added + 1)));
        EXPECT_EQ(heap.Capacity(), c.capacity) << c.items << " items";
    }
    float last = -1.0f;
    while (!heap.IsEmpty())
    {
        float next = heap.ExtractRootItem().Distance;
        EXPECT_LE(last, next);
        last = next;
    }
}

TEST(BinaryMinHeapTest, TiesBetweenChildrenGoRight)
{
    BinaryMinHeap<Label> heap;
    // The 5 sinks and changes places with the right one of the two equal children, tag 3.
    heap.BuildHeap({Label(5, Tag(1)), Label(1, Tag(2)), Label(1, Tag(3))});
    EXPECT_EQ(heap.GetRootItem().Node, Tag(3));
    heap.Clear();
    heap.AddItem(Label(0, Tag(1)));
    heap.AddItem(Label(2, Tag(2)));
    heap.AddItem(Label(2, Tag(3)));
    heap.ExtractRootItem();
    EXPECT_EQ(heap.GetRootItem().Node, Tag(3)) << "the last item moved to the root, then an equal one stayed";
}

TEST(BinaryMinHeapTest, MisuseRaisesItsErrors)
{
    BinaryMinHeap<Label> heap;
    // Returns the error's text, or a fixed text if nothing was thrown, so one comparison checks
    // both.
    auto message = [](auto&& call) {
        try
        {
            call();
        }
        catch (const std::exception& error)
        {
            return std::string(error.what());
        }
        return std::string("nothing raised");
    };
    EXPECT_EQ(message([&] { heap.ExtractRootItem(); }), "The heap is empty");
    EXPECT_EQ(message([&] { heap.GetRootItem(); }), "The heap is empty");
    heap.AddItem(Label(1, Tag(1)));
    heap.ExtractRootItem();
    EXPECT_EQ(message([&] { heap.ExtractRootItem(); }), "The heap is empty") << "emptied again";
    EXPECT_EQ(message([] { Label(1, nullptr).CompareTo(nullptr); }), "Object is not a Label");
}
