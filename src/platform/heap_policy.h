#pragma once

namespace vb {

// Commands take and free buffers of several megabytes each time they run (pictures, batches,
// read-backs, file bytes). By default glibc hands such memory back to the system when it is freed,
// and the next command faults it in again page by page, which on a virtual machine costs more than
// the drawing itself. Buffers up to 32 MB then come from the heap and stay there for reuse. The
// film's second thread takes them from the same heap rather than one of its own, so that what one
// thread frees the other reuses instead of faulting in buffers of its own.
//
// The first command still faults its buffers in. Where the system gives huge pages to memory that
// asks for them (transparent huge pages in "madvise" mode, Debian's default), the heap asks for
// them: a 2 MB page faults in at once where 512 small ones would each cost a fault.
//
// Process-wide: the program sets it once at its start, before any thread, and so do the
// benchmarks of the commands.
void keep_freed_buffers_in_heap();

}  // namespace vb
