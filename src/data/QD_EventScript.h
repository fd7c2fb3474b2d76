#pragma once
// Event scripts: the command lists of map event pages, common events and
// battle event pages. A page stores its script packed (a byte block of lines:
// BER code, BER indent, BER string, BER parameter count, the BER parameters)
// and keeps a decoded copy that everyone else reads.

#include "data/Catalog.h"

#include <cstdint>
#include <string>
#include <vector>

class TQelEventScriptLine {
public:
    int32_t CommandCode = 0;  // 0 ends a list
    int32_t Indent = 0;       // blocks are delimited by indent
    std::string Text;
    std::vector<int32_t> Params;

    int32_t ParamCount() const { return static_cast<int32_t>(Params.size()); }
    // Params[i], or 0 for a parameter the line does not have.
    int32_t GetParam(int32_t i) const;
    void SetParamCount(int32_t n);
    // Does nothing for a parameter the line does not have.
    void SetParam(int32_t i, int32_t value);
};

class TQelEventScriptList {
public:
    int32_t Count() const { return static_cast<int32_t>(Lines_.size()); }
    // The line at a 0-based position; a position outside the list raises.
    const TQelEventScriptLine& Line(int32_t position) const;
    TQelEventScriptLine& Line(int32_t position);
    void Add(TQelEventScriptLine line) { Lines_.push_back(std::move(line)); }
    void Clear() { Lines_.clear(); }

    // Clears, then reads lines until the stream's end; a line cut short
    // raises EReadError.
    void Decode(TReadStream& stream);
    void Encode(TMemoryStream& stream) const;
    // A private copy made through the packed form.
    void Assign(const TQelEventScriptList& source);

private:
    std::vector<TQelEventScriptLine> Lines_;
};

// The script half shared by map event pages, common events and battle pages:
// the packed block and its decoded lines, brought into step after every load
// and before every save.
class TQelBaseEventPageItem : public TCatalogItem {
public:
    using TCatalogItem::TCatalogItem;

    int32_t ScriptSize = 0;
    std::vector<uint8_t> Script;
    TQelEventScriptList Lines;

    // The default script: one end line.
    void Reset() override;
    void LoadFromStream(TReadStream& stream) override;
    void SaveToStream(TMemoryStream& stream) override;

protected:
    // Describes the script size and block under the subclass's own chunk ids.
    void DescribeScript(int32_t id, TCatalogVarData& varData, int32_t sizeChunk, int32_t blockChunk);
};
