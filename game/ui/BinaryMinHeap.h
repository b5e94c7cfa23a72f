/*
 * Keeps the items in one array as a binary tree in which no parent compares greater than its
 * children, so the smallest sits at index 0. AddItem appends and lets the item rise;
 * ExtractRootItem moves the last item to the root and lets it sink. Only the slots below
 * nextItemIndex are live; those after it hold old or default values and must not be compared.
 */
#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

// A binary min-heap over items that order themselves with CompareTo(const T*) (-1, 0, 1). It grows
// from 15 slots to 2n + 1, so a search over a whole city reallocates only a handful of times.
template <typename T> class BinaryMinHeap
{
public:
    static constexpr int RootIndex = 0;
    static constexpr int StartArrayLength = 15;

    BinaryMinHeap() : itemsArray(StartArrayLength) {}

    void AddItem(T value)
    {
        // Room comes first, since AddItemAtEnd writes by index without a check.
        ExpandArrayIfRequired();
        AddItemAtEnd(std::move(value));
        BubbleUp(nextItemIndex - 1);
    }

    T ExtractRootItem()
    {
        // Throws on an empty heap before the count can drop below 0, and copies the root before it
        // is overwritten.
        T root = GetRootItem();
        MoveLastItemToRoot();
        TrickleDown(RootIndex);
        return root;
    }

    const T& GetRootItem() const
    {
        if (IsEmpty())
            throw std::runtime_error("The heap is empty");
        return itemsArray[RootIndex];
    }

    void Clear()
    {
        // Overwrites the spare slots too, but keeps the capacity.
        for (T& item : itemsArray)
            item = T();
        nextItemIndex = 0;
    }

    int Count() const { return nextItemIndex; }
    bool IsEmpty() const { return nextItemIndex == 0; }
    int Capacity() const { return static_cast<int>(itemsArray.size()); }

    void BuildHeap(std::vector<T> data)
    {
        itemsArray = std::move(data);
        nextItemIndex = static_cast<int>(itemsArray.size());
        // Runs from the last parent back to the root, so both subtrees of a node are in order
        // before it sinks. Six items start at index 2. With no items the start is -1 and the loop
        // does not run.
        for (int i = LastNonLeafNodeIndex(); i >= RootIndex; --i)
            TrickleDown(i);
    }

    // The children of 1 are 3 and 4, and the integer division brings both back to 1.
    static int ParentIndex(int i) { return (i - 1) / 2; }
    static int LeftChildIndex(int i) { return 2 * i + 1; }
    static int RightChildIndex(int i) { return 2 * i + 2; }

private:
    bool HasLeftChild(int i) const { return LeftChildIndex(i) < nextItemIndex; }
    bool HasRightChild(int i) const { return RightChildIndex(i) < nextItemIndex; }
    bool Lower(int a, int b) const { return itemsArray[a].CompareTo(&itemsArray[b]) < 0; }

    // Ties go to the right child.
    int LowerChildIndex(int i) const
    {
        int left = LeftChildIndex(i);
        // The right child's existence is tested first, because its slot may hold a stale item.
        if (!HasRightChild(i) || Lower(left, RightChildIndex(i)))
            return left;
        return RightChildIndex(i);
    }

    void SwapWithParent(int i) { std::swap(itemsArray[i], itemsArray[ParentIndex(i)]); }

    void BubbleUp(int i)
    {
        // An item equal to its parent stays below it.
        while (i != RootIndex && Lower(i, ParentIndex(i)))
        {
            SwapWithParent(i);
            i = ParentIndex(i);
        }
    }

    void TrickleDown(int i)
    {
        while (HasLeftChild(i))
        {
            int lower = LowerChildIndex(i);
            if (itemsArray[i].CompareTo(&itemsArray[lower]) <= 0)
                return;
            std::swap(itemsArray[i], itemsArray[lower]);
            i = lower;
        }
    }

    // The vacated slot keeps its old value; only Clear empties slots.
    void MoveLastItemToRoot()
    {
        --nextItemIndex;
        itemsArray[RootIndex] = itemsArray[nextItemIndex];
    }

    void AddItemAtEnd(T value) { itemsArray[nextItemIndex++] = std::move(value); }

    void ExpandArrayIfRequired()
    {
        // The + 1 lets even an array of size 0 grow, as after BuildHeap with no data.
        if (ExpansionRequired())
            itemsArray.resize(2 * itemsArray.size() + 1);
    }

    int LastLeafNodeIndex() const { return nextItemIndex - 1; }
    int LastNonLeafNodeIndex() const { return ParentIndex(LastLeafNodeIndex()); }
    bool ExpansionRequired() const { return nextItemIndex == static_cast<int>(itemsArray.size()); }

    std::vector<T> itemsArray;
    int nextItemIndex = 0;
};
