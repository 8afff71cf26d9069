/*
 * Moves four tag fields between a music file and a SongTags through TagLib's format-neutral Tag,
 * converting the text to and from UTF-8.
 */
#include "host/content/import/SongTags.h"

#include <fileref.h>
#include <tag.h>
#include <tpropertymap.h>

namespace host {

bool readSongTags(const std::string& path, SongTags* out) {
    *out = SongTags();
    // `false` skips reading the audio properties, which are not needed here.
    TagLib::FileRef file(path.c_str(), false);
    if (file.isNull() || !file.tag()) return false;
    const TagLib::Tag* tag = file.tag();
    out->title = tag->title().to8Bit(true);
    out->artist = tag->artist().to8Bit(true);
    out->album = tag->album().to8Bit(true);
    out->year = int(tag->year());
    return true;
}

bool writeSongTags(const std::string& path, const SongTags& tags) {
    TagLib::FileRef file(path.c_str(), false);
    if (file.isNull() || !file.tag()) return false;
    TagLib::Tag* tag = file.tag();
    // Without the UTF8 argument TagLib would take the bytes as Latin-1.
    tag->setTitle(TagLib::String(tags.title, TagLib::String::UTF8));
    tag->setArtist(TagLib::String(tags.artist, TagLib::String::UTF8));
    tag->setAlbum(TagLib::String(tags.album, TagLib::String::UTF8));
    // TagLib's year is unsigned, so a negative year is written as 0, meaning none.
    tag->setYear(unsigned(tags.year > 0 ? tags.year : 0));
    return file.save();
}

}  // namespace host
