/*
 * Writes and reads the diet-calendar file as a header followed by the entry section and then the
 * preset section, in that fixed order on both sides.
 */
#include "DietCalendarFile.h"

#include "model/ConsumptionPreset.h"
#include "model/DietList.h"
#include "model/FileHeader.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

QByteArray DietCalendarBytes(const TDietList &entries, const TPresetList &presets)
{
    BinaryWriter writer;
    // Written first so that ReadFileHeader can check the kind and supply the version for the
    // sections.
    writer.writeBytes(MakeFileHeader(ProgramFileVersion(), FileKind::DietCalendar));
    entries.SaveToStream(writer);
    presets.SaveToStream(writer);
    return writer.bytes();
}

TFileResult ReadDietCalendar(const QByteArray &bytes, TDietList &entries, TPresetList *presets)
{
    BinaryReader reader(bytes);
    QString version;
    const TFileResult header = ReadFileHeader(reader, FileKind::DietCalendar, version);
    if (header != TFileResult::Success)
        return header;
    {
        // The calendar hears about the new entries once.
        TUpdateBracket<TDietList> update(entries);
        // The bracket's scope closes before the presets are read, so the update ends even when
        // this returns early.
        if (!entries.LoadFromStream(reader, version))
            return TFileResult::SectionUnreadable;
    }
    if (presets && !presets->LoadFromStream(reader, version))
        return TFileResult::DependentNotWritten;
    return TFileResult::Success;
}
