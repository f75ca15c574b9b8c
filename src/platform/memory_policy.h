#pragma once

// The program reads whole competition files, a season with its chain of earlier
// ones, into memory and lets them go again many times in a run (every open of
// a league, every statistics window). By default the C library hands freed
// memory back to the system as soon as the top of the heap is free, and takes
// it again at the next read a little at a time: every page taken anew costs a
// fault, and on a virtual machine the faults of a chain cost about as much as
// deciphering it. This makes the heap grow in steps of several megabytes and
// keep that much of its freed top for the next reads.
//
// Call once at the start, before the first read. Does nothing where the C
// library has no such setting.
void KeepFreedMemoryForReuse();
