// A minimal passive-mode FTP client over IPv4 TCP. It sends no login of its
// own: after connect_to_server a caller logs in with send_command and
// read_response or read_reply. A transfer the server has begun leaves its
// closing reply (226 or an error) on the control connection for the caller's
// next read.
// Output goes to standard output, errors to standard error. Every call
// blocks; two transfers on one control connection must not run at once.
#ifndef SENSORBENCH_FTP_CLIENT_H
#define SENSORBENCH_FTP_CLIENT_H

#include <sys/types.h>

// The connected control socket. Ends the process with code 1 when the
// socket cannot be made (perror "ERROR opening socket"), the host is unknown
// ("ERROR, no such host") or the connection fails (perror "ERROR connecting").
int connect_to_server(const char* host, int port);

// Sends command and "\r\n" in one write; a command longer than 1021
// characters is cut there, so the line keeps its end. A failed write is not
// reported and raises no SIGPIPE.
void send_command(int control, const char* command);

// Clears the length bytes of buffer and reads at most length - 1 bytes into
// it, so the text stays terminated. Returns what the read returned: the
// count, 0 at the end of the stream, negative on error (0 when length is 0).
ssize_t read_response(int fd, char* buffer, unsigned long length);

// Reads one whole reply from the control socket, however the server's
// segments cut it: up to the end of its line, or for a multi-line reply
// ("227-..." lines) up to the end of the line that begins with its code and
// a space. Nothing after the reply is taken. The buffer is cleared and holds
// the first length - 1 bytes of the reply, terminated; the rest of a longer
// reply is read and dropped. Returns the reply's length, 0 at the end of the
// stream, negative on error (a reply the stream ends inside counts as read).
ssize_t read_reply(int control, char* buffer, unsigned long length);

// Sends "PASV", reads the whole reply (read_reply), prints "PASV response: "
// with it and "Response PORT: " with the port its last line names, and
// returns the data socket connected to that port of the control
// connection's peer; the host numbers of the reply are ignored. A reply
// without the six numbers prints "ERROR, malformed PASV response" and
// returns -1. Ends the process with code 1 when the socket cannot be made
// (perror "ERROR opening data socket") or the connection fails (perror
// "ERROR connecting to data socket").
int open_data_connection(int control);

// The transfers below open the data connection, send their command and
// print the server's reply to it. A reply that does not begin the transfer
// (not 1xx: a missing file, no permission, ...) ends the operation there,
// with the data connection closed and no local file touched.

// Sends "LIST" and prints the control reply, then the listing as it arrives.
void list_files(int control);

// Sends "RETR name", prints the control reply and writes the data to the
// local file name. A local file that cannot be made prints perror "ERROR
// opening file", closes the data connection and returns.
void retrieve_file(int control, const char* name);

// Sends "STOR name", prints the control reply and sends the local file name;
// closing the data connection ends the upload. A local file that cannot be
// read (missing, no permission, a directory) prints perror "ERROR opening
// file" and returns before anything is sent, so the server's file is left as
// it was.
void store_file(int control, const char* name);

#endif
