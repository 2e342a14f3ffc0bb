#pragma once
// The mechanics shared by the two areas that repeat a template once per item (attribute groups
// per attribute, repeat areas per referenced object): expanding a tag-form area into marked
// blocks, reconciling the blocks of a ref-form area with the current item list, and processing
// one block. The area kinds say what an item is through the callbacks.
//
//     dtpRefBlocks::Expansion expansion{separator, count, makeBlock, styleOf, placeholder};
//     ok = dtpRefBlocks::expand(area, iterator, item, expansion);

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class dtpPageItemText;
class dtpRef;
class dtpVORNTextIterator;

class dtpRefBlocks {
public:
    struct Expansion {
        std::u16string separator;
        size_t count = 0;
        // The block reference for item k.
        std::function<std::unique_ptr<dtpRef>(size_t)> makeBlock;
        // Paragraph style of block k; empty for none.
        std::function<std::u16string(size_t)> styleOf;
        // Tagged text put at the template's start before it is copied; empty for none.
        std::u16string placeholder;
    };

    struct Reconciliation {
        std::u16string separator;
        // Keys of the current items, in list order.
        std::vector<std::u16string> keys;
        // The key a found block stands for.
        std::function<std::u16string(const dtpRef&)> keyOf;
        // Points a reference inside a reused or appended block at item k.
        std::function<void(dtpRef&, size_t)> retarget;
        // Every block is stale (forced update).
        bool forced = false;
        // The update-count kind of a reused, appended or deleted block.
        int32_t countKind = 0;
    };

    // Expands the tag-form area at the iterator: one copy of the template per item, each marked
    // with its block, separated, the area marked over them; then processes the blocks and removes
    // the literal area text. The iterator is resumed behind the area.
    static bool expand(dtpRef& area, dtpVORNTextIterator& iterator, dtpPageItemText& item,
                       const Expansion& expansion);
    // Reconciles the blocks of the ref-form area whose content is [start, end) with the items:
    // blocks of current items are processed, stale ones reused for missing items or deleted, the
    // rest of the missing items appended. The caller has released its iterator.
    static bool reconcile(dtpRef& area, dtpPageItemText& item, int64_t start, int64_t end,
                          const Reconciliation& reconciliation);
    // A block's processing: literal tags of a block found in tag form are removed (reported), the
    // marker rewritten and the block's content processed.
    static bool processBlock(dtpRef& block, dtpVORNTextIterator* iterator, dtpPageItemText* item,
                             const char* tagFormError);

private:
    // Applies the change to every reference in [start, end) and processes it, uncounted.
    static bool retargetRange(dtpRef& area, dtpPageItemText& item, int64_t start, int64_t end,
                              const std::function<void(dtpRef&)>& change);
};
