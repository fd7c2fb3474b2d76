/*
 * Converts scripts between packed bytes and decoded lines and keeps the two in step within a page.
 * Loading goes from the stream to Script to Lines and saving runs the other way, so Lines is the
 * copy to edit. Encode and Decode must treat the fields in the same order, as nothing in the block
 * names them.
 */
#include "data/QD_EventScript.h"

#include "data/IdTable.h"

int32_t TQelEventScriptLine::GetParam(int32_t i) const
{
    if (i < 0 || i >= ParamCount()) return 0;
    return Params[static_cast<size_t>(i)];
}

// Keeps the leading values and fills new ones with 0; a negative count empties the list.
void TQelEventScriptLine::SetParamCount(int32_t n) { Params.resize(n > 0 ? static_cast<size_t>(n) : 0); }

void TQelEventScriptLine::SetParam(int32_t i, int32_t value)
{
    if (i >= 0 && i < ParamCount()) Params[static_cast<size_t>(i)] = value;
}

const TQelEventScriptLine& TQelEventScriptList::Line(int32_t position) const
{
    if (position < 0 || position >= Count()) throw EListError(position);
    return Lines_[static_cast<size_t>(position)];
}

TQelEventScriptLine& TQelEventScriptList::Line(int32_t position)
{
    if (position < 0 || position >= Count()) throw EListError(position);
    return Lines_[static_cast<size_t>(position)];
}

void TQelEventScriptList::Decode(TReadStream& stream)
{
    Clear();
    while (!stream.AtEnd()) {
        TQelEventScriptLine line;
        line.CommandCode = ReadBerInteger(stream);
        line.Indent = ReadBerInteger(stream);
        line.Text = ReadBerString(stream);
        // Every parameter takes at least one byte, so a count beyond the
        // remaining bytes is a broken block, caught before allocating.
        size_t count = stream.CheckedLength(ReadBerInteger(stream));
        line.Params.resize(count);
        for (int32_t& param : line.Params) param = ReadBerInteger(stream);
        // A line joins the list only once complete; if a later one raises, those before it remain.
        Lines_.push_back(std::move(line));
    }
}

void TQelEventScriptList::Encode(TMemoryStream& stream) const
{
    for (const TQelEventScriptLine& line : Lines_) {
        WriteBerInteger(stream, line.CommandCode);
        WriteBerInteger(stream, line.Indent);
        WriteBerString(stream, line.Text);
        WriteBerInteger(stream, line.ParamCount());
        for (int32_t param : line.Params) WriteBerInteger(stream, param);
    }
}

void TQelEventScriptList::Assign(const TQelEventScriptList& source)
{
    // Encoding finishes before Decode clears the target, so assigning a list to itself keeps its
    // lines.
    TMemoryStream scratch;
    source.Encode(scratch);
    TReadStream reader = scratch.Reader();
    Decode(reader);
}

void TQelBaseEventPageItem::Reset()
{
    // Four zero bytes decode as code 0, indent 0, an empty text and no parameters.
    Script.assign(4, 0);
    ScriptSize = 4;
    TReadStream reader(Script);
    Lines.Decode(reader);
}

void TQelBaseEventPageItem::LoadFromStream(TReadStream& stream)
{
    TCatalogItem::LoadFromStream(stream);
    // Script and ScriptSize hold the stored values only after the base load, so decoding has to
    // wait until now.
    TReadStream packed(Script.data(), PackedLength(ScriptSize, Script));
    Lines.Decode(packed);
}

void TQelBaseEventPageItem::SaveToStream(TMemoryStream& stream)
{
    TMemoryStream packed;
    Lines.Encode(packed);
    // Packed before the base class writes, so that size and block match the lines; bytes put into
    // Script by hand are replaced.
    Script = packed.TakeBytes();
    ScriptSize = static_cast<int32_t>(Script.size());
    TCatalogItem::SaveToStream(stream);
}

void TQelBaseEventPageItem::DescribeScript(int32_t id, TCatalogVarData& varData, int32_t sizeChunk,
                                           int32_t blockChunk)
{
    if (id == sizeChunk)
        varData.InitCount(ScriptSize, Script);
    else if (id == blockChunk)
        varData.InitDynBlock(Script, ScriptSize);
}
