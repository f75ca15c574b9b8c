#pragma once

// The builders of the new-league and league update files ("import.nqr",
// "import.lqr"): new competition seasons from the data editors' text, and the
// stored matches of every listed competition from the local database.

class CByteStream;
class CImportTextSource;

// Copies the header lines and the new-league blocks of the source into the
// header and the new-leagues section of an update file, and leaves the source
// at the line after the last block. Team lines "name|OP|HP|AP|second name"
// give the powers clamped to 200..4000 (else 1000); correction lines give a
// team name and eleven values; flags are written as 0 or 1.
//
// Throws CBuildError naming the line at fault when the source ends inside a
// block or a list, when a block's file name is not a bare name ending ".qr" or
// its folder not a plain relative name, when two team names of a block would
// be stored as one (the new-leagues import would refuse the whole file), or
// when a correction line lacks its name or one of its eleven values.
void BuildNewLeagueImportFile(CImportTextSource& source, CByteStream& out);

// Appends one competition section per competition file of the competition
// list (g_arrActualCompetitions) that holds matches: the file name as listed,
// the record count and the stored matches as records, sorted by date and home
// team; overtime only when the competition records overtime results. A file
// listed in several parts gives one section, where it is first listed, since
// the results import rebuilds a season from each section alone.
//
// A file that is not found or cannot be opened is reported as "Not loaded :
// <name>" and passed over. A damaged file throws CBuildError with its
// "Archive problem : <path>", so that nothing is packed.
void AppendAllMatchesToImportFile(CByteStream& out);

// The league text source (".tlqr") gives "import.lqr": the header and the
// new-league blocks, then the competition list with its reserved lists, then
// the results. Both throw as the builders they run.
//
// "Right matches": the results are the matches of every listed competition
// from the local database; whatever follows the reserved lists is not read.
void BuildRightMatchesImportFile(CImportTextSource& source, CByteStream& out);
// "Comp lqr": the results are the source's report lines, as the results
// builder recognises them.
void BuildCompLqrImportFile(CImportTextSource& source, CByteStream& out);
