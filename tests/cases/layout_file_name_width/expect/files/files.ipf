.* created by VIRLO V1.1
:userdoc.
:title.Filelist of  files
:h1.files
:p.
:lines align=left.
:font facename=Courier size=10x10.
The Amiga Harbour BBS - file list

:elines.

:h1.VIRLO
:p.
:lines align=center.
:p.

this document has been created by
:font facename=Helv size=24x18.

VIRLO Version 1.1
:font facename=default.

a converter of mailbox file lists into online documents
:elines.

:font facename=Courier size=10x10.
:lines align=left.
:p.

Questions about the files listed here&colon. please ask the sysop
of the system that published this list.
:font facename=default.
:p.
:elines.


:h1._group undefined
:p.Group: _group undefined
:p.2 Areas
:sl compact.
:li.   Cli-Utilities
:li.   Games
:esl.
:h2.Cli-Utilities
:p.
:hp2. Group&colon. _group undefined,  Name&colon. Cli-Utilities:ehp2.
:i1.Cli-Utilities  {_group undefined}
:lines align=left.
:font facename=Courier size=10x10.
--- Section   1 'Cli-Utilities ' ---
Name              Size Date     Description
:elines.
:font facename=default.
:dl break=fit tsize=41.
:dt.STARTUP20.LHA    12345 01-02-93
:dd.Startup sequence for Kickstart 2.0 machines.
:dt.ARCX.LHA          2345 01-03-93
:dd.Archiver front end.
:dt.REQCHANGE1.LHA    8812 02-11-93
:dd.Requester changer&colon. puts ASL requesters everywhere.
:dt.3 files. 23502 bytes.
:dd.
:dt.----------------------------------------
:dd.
:edl.

:h2.Games
:p.
:hp2. Group&colon. _group undefined,  Name&colon. Games:ehp2.
:i1.Games  {_group undefined}
:lines align=left.
:font facename=Courier size=10x10.
--- Section   2 'Games         ' ---
Name              Size Date     Description
:elines.
:font facename=default.
:dl break=fit tsize=41.
:dt.BOULDERS2.LHA   104220 03-03-93
:dd.Rocks &amp. diamonds.
:dt.1 files. 104220 bytes.
:dd.
:dt.----------------------------------------
:dd.
:edl.


:h1.Trailer
:lines align=left.
:font facename=Courier size=10x10.
:p.

Total&colon. 4 files in 2 sections
:elines.

:euserdoc.