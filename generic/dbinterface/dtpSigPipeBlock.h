#pragma once
// Keeps SIGPIPE away from the calling thread while it lives: writing to a kept connection that
// the server has closed (a request, or the TLS goodbye when it is closed) must fail the write,
// not end the host. A SIGPIPE raised meanwhile is taken before the thread's mask is restored.
// Only the outermost of the thread's nested blocks touches the mask: a SOAP call's pool, sending
// and closing each hold one inside the call's own, and each would cost four system calls.

class dtpSigPipeBlock {
public:
    dtpSigPipeBlock();
    ~dtpSigPipeBlock();
    dtpSigPipeBlock(const dtpSigPipeBlock&) = delete;
    dtpSigPipeBlock& operator=(const dtpSigPipeBlock&) = delete;

private:
    bool outermost = false;
    bool wasPending = false;
    bool wasBlocked = false;
};
