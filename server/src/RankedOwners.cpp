/*
 * Keeps the ranked owners as immutable sets, each derived from the one before. A batch of changed
 * rows is sorted by owner, merged into copies of the chunks it touches, and then applied to both
 * list orders. Lookups go from an owner number to its chunk and slot, and from the row found there
 * to its key in a list. The chunks and the orders must therefore come from the same rows, or a
 * place cannot be found.
 */
#include "RankedOwners.h"

#include "Crypto.h"

#include <algorithm>
#include <unordered_set>

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool byOwner(const RankedOwner& a, const RankedOwner& b) { return a.owner < b.owner; }

} // namespace

bool RankedOwners::decodeHash(std::string_view hex, std::array<unsigned char, 32>& out) {
    if (hex.size() != 64) return false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int hi = hexDigit(hex[2 * i]);
        const int lo = hexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        // Two digits make a byte: "a3" is 10 * 16 + 3 = 163.
        out[i] = static_cast<unsigned char>(hi * 16 + lo);
    }
    return true;
}

std::shared_ptr<const RankedOwners> RankedOwners::build(std::vector<RankedOwner> owners) {
    return RankedOwners().with(std::move(owners));
}

// A key holds the value and name besides the owner, so the old row is needed to name the entry to
// remove. An owner going from 100 to 120 points gives its 100 key to `gone` and its 120 key to
// `added`; one left with no pigs is only removed.
ListOrder RankedOwners::next(const ListOrder& old, RankList list, const std::vector<RankedOwner>& leaving,
                             const std::vector<RankedOwner>& changed) {
    std::vector<OrderKey> gone;
    gone.reserve(leaving.size());
    for (const auto& o : leaving) gone.push_back(key(list, o));
    std::vector<OrderKey> added;
    added.reserve(changed.size());
    for (const auto& o : changed) {
        if (o.pigs > 0) added.push_back(key(list, o));
    }
    return old.with(std::move(gone), std::move(added));
}

std::shared_ptr<const RankedOwners> RankedOwners::with(std::vector<RankedOwner> changed) const {
    // An owner named twice counts as its last row.
    std::stable_sort(changed.begin(), changed.end(), byOwner);
    std::vector<RankedOwner> last;
    last.reserve(changed.size());
    for (auto& o : changed) {
        // The stable sort kept equal owners in the order given, so the row dropped here is the
        // earlier one.
        if (!last.empty() && last.back().owner == o.owner) last.pop_back();
        last.push_back(std::move(o));
    }
    changed = std::move(last);
    // Copies the chunk pointers, not the chunks: untouched ones stay shared with this set.
    auto next = std::make_shared<RankedOwners>(*this);
    std::vector<RankedOwner> leaving; // the old rows of owners changed: their keys leave the orders
    for (auto it = changed.begin(); it != changed.end();) {
        const auto index = static_cast<std::size_t>(it->owner / kChunkSpan);
        // The rows are sorted, so those of one chunk stand together and each touched chunk is
        // rebuilt once.
        const auto end = std::find_if(it, changed.end(), [&](const RankedOwner& o) {
            return static_cast<std::size_t>(o.owner / kChunkSpan) != index;
        });
        if (next->chunks_.size() <= index) next->chunks_.resize(index + 1);
        // A copy of the rows, since the merge moves out of it while readers may still hold the old
        // chunk.
        std::vector<RankedOwner> chunk = next->chunks_[index] ? next->chunks_[index]->rows : std::vector<RankedOwner>{};
        std::vector<RankedOwner> updated;
        updated.reserve(chunk.size() + static_cast<std::size_t>(end - it));
        // Both in owner order: a merge where a changed row replaces the old one.
        auto c = chunk.begin();
        for (auto n = it; n != end; ++n) {
            for (; c != chunk.end() && c->owner < n->owner; ++c) updated.push_back(std::move(*c));
            if (c != chunk.end() && c->owner == n->owner) {
                leaving.push_back(std::move(*c));
                ++c;
            }
            if (n->pigs > 0) updated.push_back(*n);
        }
        for (; c != chunk.end(); ++c) updated.push_back(std::move(*c));
        if (updated.empty()) {
            next->chunks_[index] = nullptr;
        } else {
            auto made = std::make_shared<Chunk>();
            for (std::size_t i = 0; i < updated.size(); ++i) {
                // Owner 517 belongs to chunk 2, slot 5. A full chunk stores 256 here, one more
                // than a byte holds.
                made->slot[static_cast<std::size_t>(updated[i].owner % kChunkSpan)] = static_cast<std::uint16_t>(i + 1);
            }
            made->rows = std::move(updated);
            next->chunks_[index] = std::move(made);
        }
        it = end;
    }
    // Both orders start from this set's own and take the same leaving and changed rows, which
    // keeps them in step with the chunks.
    next->byPoints_ = RankedOwners::next(byPoints_, RankList::Points, leaving, changed);
    next->byPigs_ = RankedOwners::next(byPigs_, RankList::Pigs, leaving, changed);
    return next;
}

const RankedOwner* RankedOwners::find(long long owner) const {
    const auto index = static_cast<std::size_t>(owner / kChunkSpan);
    // A negative number must stop here: -5 / 256 is 0, a valid chunk, but its remainder would
    // index far outside the slots.
    if (owner < 0 || index >= chunks_.size() || !chunks_[index]) return nullptr;
    const Chunk& chunk = *chunks_[index];
    const std::uint16_t at = chunk.slot[static_cast<std::size_t>(owner % kChunkSpan)];
    return at == 0 ? nullptr : &chunk.rows[at - 1u];
}

std::optional<std::vector<RankEntry>> RankedOwners::place(RankList list, long long owner) const {
    const RankedOwner* me = find(owner);
    if (!me) return std::nullopt;
    const ListOrder& rows = order(list);
    const auto at = rows.position(key(list, *me));
    if (!at) return std::nullopt; // cannot be: both built from one set
    // The positions are unsigned, so near the top of the list a plain subtraction would wrap
    // around.
    const std::size_t first = *at >= RankingRepo::kAbove ? *at - RankingRepo::kAbove : 0;
    const std::size_t last = std::min(rows.size(), *at + RankingRepo::kBelow + 1);
    std::vector<RankEntry> out;
    out.reserve(last - first);
    // A rank is 1 + the rows holding a higher value: where the value's run begins.
    long long rank = 0;
    // Values 90, 80, 80, 70 rank 1, 2, 2, 4. A window starting at the second 80 cannot see where
    // the run begins, so its first row asks higherThan, which gives 1 and thus rank 2.
    rows.each(first, last, [&](std::size_t i, const OrderKey& k) {
        if (i == first) {
            rank = 1 + static_cast<long long>(rows.higherThan(k.value));
        } else if (k.value != out.back().value) {
            rank = static_cast<long long>(i) + 1;
        }
        out.push_back({k.owner, k.value, k.name, rank});
    });
    return out;
}

std::optional<bool> RankedOwners::tokenMatches(long long owner, std::string_view token) const {
    const RankedOwner* o = find(owner);
    if (!o) return std::nullopt;
    // Only the token's hash is kept, so the given token is hashed and the raw digests compared.
    const auto given = crypto::sha256(token);
    return crypto::constantTimeEqual(
        std::string_view(reinterpret_cast<const char*>(given.data()), given.size()),
        std::string_view(reinterpret_cast<const char*>(o->tokenHash.data()), o->tokenHash.size()));
}
