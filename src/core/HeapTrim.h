#ifndef HEAPTRIM_H
#define HEAPTRIM_H

// Gives the pages that freed memory leaves inside the heap back to the
// system. The C library keeps them otherwise: a run frees its large
// per-point buffers, small blocks made meanwhile stay between them, and the
// program's resident size keeps the highest it reached. Asked at a run's
// end; the trim itself runs once from the event loop, after what the end
// frees.
class HeapTrim
{
public:
    static void soon();
    // Trims now; false where the C library has no trim.
    static bool now();

private:
    static bool pending;
};

#endif
