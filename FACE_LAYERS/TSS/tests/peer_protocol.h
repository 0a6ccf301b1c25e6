// The timestamps that the tests and their peer use to talk about the run.
#ifndef FACE_TSS_TESTS_PEER_PROTOCOL_H
#define FACE_TSS_TESTS_PEER_PROTOCOL_H

namespace facetss_test {

const long long kHello = -1;    // answered with a hello
const long long kGoodbye = -2;  // ends a peer in send mode

}  // namespace facetss_test

#endif
