#pragma once

#include <QPageSize>
#include <QString>

// The unprintable margins of a sheet in millimetres: how far from each edge of the sheet the
// printer cannot print.
struct SheetMargins {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// The margins of a sheet held upright turned with it for a landscape page, which is printed on the
// upright sheet turned a quarter anticlockwise: the landscape page's top edge is the sheet's left
// edge, its left edge the sheet's bottom edge.
SheetMargins TurnedForLandscape(const SheetMargins& portrait);

// The unprintable margins that the CUPS queue's description gives for a sheet of `size` held
// upright: the imageable area of its PPD in points, or the media margins of a driverless queue in
// hundredths of a millimetre. Zero margins when the queue is unknown or gives none.
SheetMargins QueueMargins(const QString& queue, const QPageSize& size);

// The queue a job for `queue` goes to (an empty name is the default queue). Throws AppError when
// there is no such queue, no default queue, or the queue is stopped or refuses jobs.
QString CheckPrinterQueue(const QString& queue);

// The newest job of this user on the queue (0 when there is none): the jobs a run sends after it
// are that run's own.
int NewestQueueJob(const QString& queue);

// One look at the jobs sent to `queue` after job `after`: true when all are printed, false while
// some wait or print. Throws AppError when the queue aborted, cancelled or stopped jobs (nothing,
// or not all of it, came out of the printer) and no other job is still on its way on a running
// printer (or this is the `lastLook`), or when the printer stopped with jobs waiting; the message
// names every failed job, how many sheets were printed, and what becomes of those still queued
// (that they print when the printer is started again only when it is stopped). A job the queue
// no longer lists counts as printed: a server that keeps no job history forgets a job once it is
// printed, and a sheet wrongly called unprinted would be printed again on a new blank.
bool QueueJobsPrinted(const QString& queue, int after, bool lastLook = false);

// The same, looking again until every job is printed or `waitMs` have passed (the look at the
// end is the last look): true when every job was printed, false when jobs were still waiting or
// printing at the end of the wait (a slow or busy printer) and none had failed.
bool WaitForQueueJobs(const QString& queue, int after, int waitMs);
