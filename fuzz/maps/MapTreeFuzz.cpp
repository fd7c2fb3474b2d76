// The map tree reader over any file image. A tree that loads orders only its
// own entries and reads back unchanged once written (after a first write).

#include "FuzzTarget.h"

#include "DemoParts.h"
#include "data/QD_MapTree.h"
#include "host/Exception.h"
#include "support/MapFiles.h"

namespace {

// What we wrote ourselves must load.
void LoadWritten(TQelMapTree& tree, const std::vector<uint8_t>& bytes)
{
    TReadStream image(bytes);
    try {
        tree.LoadFromFileImage(image);
    } catch (const Exception& e) {
        FuzzCheck(false, ("a written tree loads: " + e.Message).c_str());
    }
    FuzzCheck(image.AtEnd(), "a written tree reads back whole");
}

}  // namespace

void FuzzOne(const uint8_t* data, size_t size)
{
    TQelMapTree tree;
    TReadStream image(data, size);
    tree.LoadFromFileImage(image);
    for (const TQelMapTreeItem* entry : tree.TreeOrder)
        FuzzCheck(tree.FindById(entry->Id) == entry, "the order names entries of the tree");

    // The first write may drop a value equal to its omission default, which
    // then reads back as its reset value (an encounter's group 0 becomes 1).
    TQelMapTree written, again;
    LoadWritten(written, MapTreeFileImage(tree));
    std::vector<uint8_t> second = MapTreeFileImage(written);
    LoadWritten(again, second);
    FuzzCheck(MapTreeFileImage(again) == second, "writing is stable");
}

std::vector<std::vector<uint8_t>> FuzzCorpus()
{
    TQelMapTree demo;
    BuildDemoMapTree(demo);
    TQelMapTree empty;
    return {MapTreeFileImage(demo), MapTreeFileImage(empty)};
}
