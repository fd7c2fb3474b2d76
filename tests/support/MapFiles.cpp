/*
 * Builds map and map-tree files, either as bytes in memory or on disk. Both kinds of image begin
 * with the same signature string, and the tree image then follows a fixed order that a reader must
 * match field by field.
 */
#include "support/MapFiles.h"

#include "data/FileOutput.h"
#include "data/QD_Map.h"
#include "data/QD_MapTree.h"
#include "data/StreamUtils.h"

void SizeMap(TQelMap& map, int32_t width, int32_t height)
{
    map.Width = width;
    map.Height = height;
    map.LowerLayer.Resize(width, height);
    map.UpperLayer.Resize(width, height);
}

std::vector<uint8_t> SignedFileImage(const std::vector<uint8_t>& body)
{
    TMemoryStream stream;
    WriteBerString(stream, MapFileSignature);
    stream.WriteBytes(body.data(), body.size());
    return stream.TakeBytes();
}

std::string WriteMapFile(const std::string& folder, TQelMap& map)
{
    // The folder is joined as it stands, here and in WriteMapTreeFile, so it must end with a slash
    // unless it is empty.
    std::string path = folder + MapFileName(map.Id);
    map.SaveToFile(path);
    return path;
}

std::vector<uint8_t> MapTreeFileImage(TQelMapTree& tree)
{
    TMemoryStream stream;
    WriteBerString(stream, MapFileSignature);
    tree.SaveToStream(stream);
    // The count comes before the ids so that a reader knows where the list ends and ActiveId
    // begins.
    WriteBerInteger(stream, static_cast<int32_t>(tree.TreeOrder.size()));
    for (const TQelMapTreeItem* entry : tree.TreeOrder) WriteBerInteger(stream, entry->Id);
    WriteBerInteger(stream, tree.ActiveId);
    tree.StartPosition.SaveToStream(stream);
    return stream.TakeBytes();
}

std::string WriteMapTreeFile(const std::string& folder, TQelMapTree& tree)
{
    std::string path = folder + MapTreeFileName;
    WriteWholeFile(path, MapTreeFileImage(tree));
    return path;
}
