/*
 * Keeps a ranked list as sorted blocks with two side tables, the start position and the last entry
 * of each block. A lookup first searches a side table for the block, then looks inside that one
 * block. `with` builds the next list from shared and rewritten blocks and leaves this one as it
 * was. Whatever fills the blocks must end with `recount`, since every lookup rests on its tables.
 */
#include "ListOrder.h"

#include <algorithm>
#include <iterator>
#include <limits>

ListOrder::ListOrder(std::vector<OrderKey> keys) {
    std::sort(keys.begin(), keys.end(), before);
    for (std::size_t i = 0; i < keys.size(); i += kBlock) {
        const auto from = keys.begin() + static_cast<std::ptrdiff_t>(i);
        const auto to = keys.begin() + static_cast<std::ptrdiff_t>(std::min(keys.size(), i + kBlock));
        blocks_.push_back(std::make_shared<const Block>(std::make_move_iterator(from), std::make_move_iterator(to)));
    }
    recount();
}

// Rebuilds both side tables and the size from the blocks. Taking `back()` needs every block to
// hold an entry, which is why neither builder adds an empty one.
void ListOrder::recount() {
    starts_.resize(blocks_.size());
    lasts_.resize(blocks_.size());
    size_ = 0;
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        starts_[b] = size_;
        size_ += blocks_[b]->size();
        const OrderKey& last = blocks_[b]->back();
        lasts_[b] = {last.value, last.owner};
    }
}

std::size_t ListOrder::blockFor(const OrderKey& key) const {
    // With last values 90, 50 and 10, a key of value 60 belongs in block 1, since only the 90
    // stands before it.
    const auto it = std::partition_point(lasts_.begin(), lasts_.end(), [&](const Fence& f) {
        return standsBefore(f.value, f.owner, key.value, key.owner);
    });
    const auto b = static_cast<std::size_t>(it - lasts_.begin());
    // An empty list gives 0, which is no existing block, so callers compare the result with the
    // number of blocks before reading.
    return b == lasts_.size() && b > 0 ? b - 1 : b; // past every block: the last one grows
}

std::size_t ListOrder::blockOf(std::size_t i) const {
    // Finds the first block starting after `i` and steps back one: with starts 0, 128 and 256,
    // position 128 gives 2 - 1 = block 1. A position past the end would give the last block, so
    // `i` must be below the size.
    return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), i) - starts_.begin()) - 1;
}

ListOrder ListOrder::with(std::vector<OrderKey> gone, std::vector<OrderKey> added) const {
    // Each change goes to its block (by the blocks as they are now); each touched block
    // is copied once with its changes.
    struct Changes {
        std::vector<OrderKey> gone, added;
    };
    std::vector<std::pair<std::size_t, Changes>> touched; // by block, sorted
    const auto changesOf = [&](std::size_t b) -> Changes& {
        const auto it = std::lower_bound(touched.begin(), touched.end(), b,
                                         [](const auto& t, std::size_t n) { return t.first < n; });
        if (it != touched.end() && it->first == b) return it->second;
        return touched.insert(it, {b, Changes{}})->second;
    };
    // An entry in the list is always found in the block `blockFor` names, so removals and
    // additions can be sorted out by the same search.
    for (auto& k : gone) {
        const std::size_t b = blockFor(k);
        changesOf(b).gone.push_back(std::move(k));
    }
    for (auto& k : added) {
        const std::size_t b = blockFor(k);
        changesOf(b).added.push_back(std::move(k));
    }
    ListOrder next;
    next.blocks_.reserve(blocks_.size() + touched.size());
    auto t = touched.begin();
    // Runs one step past the last block for the sake of an empty list, whose additions are filed
    // under block 0 although no such block exists.
    for (std::size_t b = 0; b <= blocks_.size(); ++b) {
        if (t == touched.end() || t->first != b) {
            if (b < blocks_.size()) next.blocks_.push_back(blocks_[b]);
            continue;
        }
        Changes& c = t->second;
        ++t;
        std::sort(c.gone.begin(), c.gone.end(), before);
        std::sort(c.added.begin(), c.added.end(), before);
        Block kept;
        if (b < blocks_.size()) {
            const Block& old = *blocks_[b];
            kept.reserve(old.size());
            auto g = c.gone.begin();
            for (const OrderKey& k : old) {
                // Both sides are sorted alike, so a single pass drops the leaving entries. Keys
                // that match nothing are skipped, and names are not compared.
                for (; g != c.gone.end() && before(*g, k); ++g) {}
                if (g != c.gone.end() && g->owner == k.owner && g->value == k.value) {
                    ++g;
                    continue;
                }
                // Copied, not moved: the old block is const and may be shared with other lists.
                // Only `kept` and the added keys are moved from later.
                kept.push_back(k);
            }
        }
        Block merged;
        merged.reserve(kept.size() + c.added.size());
        std::merge(std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()),
                   std::make_move_iterator(c.added.begin()), std::make_move_iterator(c.added.end()),
                   std::back_inserter(merged), before);
        // A block grown past twice its size is split, so that a copy stays small.
        for (std::size_t i = 0; i < merged.size();) {
            // 300 merged entries become blocks of 128 and 172, because the 172 left over are fewer
            // than 256. A block emptied by removals never enters this loop and so disappears from
            // the next list.
            const std::size_t end = merged.size() - i < 2 * kBlock ? merged.size() : i + kBlock;
            next.blocks_.push_back(std::make_shared<const Block>(
                std::make_move_iterator(merged.begin() + static_cast<std::ptrdiff_t>(i)),
                std::make_move_iterator(merged.begin() + static_cast<std::ptrdiff_t>(end))));
            i = end;
        }
    }
    next.recount();
    return next;
}

const OrderKey& ListOrder::at(std::size_t i) const {
    const std::size_t b = blockOf(i);
    return (*blocks_[b])[i - starts_[b]];
}

std::optional<std::size_t> ListOrder::position(const OrderKey& key) const {
    const std::size_t b = blockFor(key);
    if (b >= blocks_.size()) return std::nullopt;
    const Block& block = *blocks_[b];
    // Finds where the key would stand; the next line then tells whether the entry there has the
    // same value and owner. The name plays no part.
    const auto it = std::lower_bound(block.begin(), block.end(), key, before);
    if (it == block.end() || it->owner != key.owner || it->value != key.value) return std::nullopt;
    return starts_[b] + static_cast<std::size_t>(it - block.begin());
}

std::size_t ListOrder::higherThan(long long value) const {
    // Entries of a higher value come first; an owner number above every real one puts the
    // probe before the entries of its own value.
    const OrderKey probe{value, std::numeric_limits<long long>::max(), {}};
    const std::size_t b = blockFor(probe);
    if (b >= blocks_.size()) return size_;
    const Block& block = *blocks_[b];
    // Blocks before `b` hold only higher values, so their entries count in full and only this
    // block is searched. For the values 90, 70, 70, 50 and a `value` of 70 the result is 1.
    return starts_[b] +
           static_cast<std::size_t>(
               std::partition_point(block.begin(), block.end(), [&](const OrderKey& k) { return k.value > value; }) -
               block.begin());
}
