#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One entry of a list: equal values stand by owner number, highest first. The name
// rides along, so that the rows of a place are read side by side.
struct OrderKey {
    long long value = 0;
    long long owner = 0;
    std::string name;
};

// A ranked list in list order, never changed once built. Kept in blocks of about a
// hundred entries: the next list after a few changes copies the blocks they touch and
// shares the rest, so keeping a million owners up to date costs little.
class ListOrder {
public:
    ListOrder() = default;
    explicit ListOrder(std::vector<OrderKey> keys); // any order

    // `gone` leave (each is in the list), `added` come in (none is in the list).
    ListOrder with(std::vector<OrderKey> gone, std::vector<OrderKey> added) const;

    std::size_t size() const { return size_; }
    const OrderKey& at(std::size_t i) const;
    // Calls `visit(i, entry)` for the entries from `first` up to (not with) `last`.
    template <class Visit>
    void each(std::size_t first, std::size_t last, Visit&& visit) const {
        last = std::min(last, size_);
        if (first >= last) return;
        for (std::size_t b = blockOf(first); first < last; ++b) {
            const Block& block = *blocks_[b];
            for (std::size_t j = first - starts_[b]; j < block.size() && first < last; ++j, ++first) {
                visit(first, block[j]);
            }
        }
    }
    // Where `key` stands; nothing when it is not in the list.
    std::optional<std::size_t> position(const OrderKey& key) const;
    // The entries with a value above `value`.
    std::size_t higherThan(long long value) const;

    static bool before(const OrderKey& a, const OrderKey& b) {
        return standsBefore(a.value, a.owner, b.value, b.owner);
    }

private:
    // The list's order: higher values first, of one value the higher owner numbers.
    static bool standsBefore(long long aValue, long long aOwner, long long bValue, long long bOwner) {
        return aValue != bValue ? aValue > bValue : aOwner > bOwner;
    }

    using Block = std::vector<OrderKey>;
    static constexpr std::size_t kBlock = 128;
    // A block's last entry without its name: the searches for a block read these side by
    // side instead of one block after another (at a million owners, a cache miss each).
    struct Fence {
        long long value;
        long long owner;
    };
    // The block `key` belongs in: the first whose last entry does not stand before it.
    std::size_t blockFor(const OrderKey& key) const;
    // The block holding position `i`.
    std::size_t blockOf(std::size_t i) const;
    void recount();

    std::vector<std::shared_ptr<const Block>> blocks_; // none empty
    std::vector<std::size_t> starts_;                  // the position of each block's first entry
    std::vector<Fence> lasts_;                         // each block's last entry
    std::size_t size_ = 0;
};
