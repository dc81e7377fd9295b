.* created by VIRLO V1.1
:userdoc.
:title.Filelist of  files
:h1.files
:p.
:lines align=left.
:font facename=Courier size=10x10.
                  The Harbour Light BBS  -  All Files List
                  ========================================
                  Node 1&colon. +1 555 0100 (V.34, 33600 bps)
                  Sysop&colon. the harbour master, 1&colon.234/56@fidonet

 Files marked with * are new since the last list.  Ask the sysop for
 files that are stored off-line; they come back within a day.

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


:h1.Mail and Nodelists
:p.Group: Mail and Nodelists
:p.2 Areas
:sl compact.
:li.   Fidonet Nodelists
:li.   Offline Mail Readers
:esl.
:h2.Fidonet Nodelists
:p.
:hp2. Group&colon. Mail and Nodelists,  Name&colon. Fidonet Nodelists:ehp2.
:i1.Fidonet Nodelists  {Mail and Nodelists}
:lines align=left.
:font facename=Courier size=10x10.
============================================================
 Area 1 &colon. Fidonet Nodelists
============================================================
 Weekly nodelists and difference files for zone 1.

:elines.
:font facename=default.
:dl break=fit tsize=40.
:dt.NODELIST.A23  312456 06-09-95 
:dd.Fidonet nodelist for day 223, zones 1 to 6, the complete list as sent by the zone coordinator
:dt.NODEDIFF.A30    8123 06-16-95*
:dd.Nodelist difference file for day 230
:dt.POINTS24.ZIP   45120 06-11-95 
:dd.Pointlist of region 24 (Germany &amp. Austria)
:edl.

:h2.Offline Mail Readers
:p.
:hp2. Group&colon. Mail and Nodelists,  Name&colon. Offline Mail Readers:ehp2.
:i1.Offline Mail Readers  {Mail and Nodelists}
:lines align=left.
:font facename=Courier size=10x10.
============================================================
 Area 2 &colon. Offline Mail Readers
============================================================
 QWK and Blue Wave readers for DOS and OS/2.

:elines.
:font facename=default.
:dl break=fit tsize=40.
:dt.BWAVE230.ZIP  401277 03-02-95 
:dd.Blue Wave Offline Mail Reader 2.30 for DOS&colon. reads QWK and Blue Wave packets, with a full-screen editor, taglines, address book and a built-in archiver shell. Needs 512 KB of memory and DOS 3.3 or later; registered versions support up to 40 
:dt.
:dd.conferences per packet, netmail and file requests (see the file ORDER.TXT for the registration form).
:dt.OS2QWK11.ZIP  188020 01-15-95 
:dd.QWK reader for OS/2 2.x, PM version
:edl.


:h1.Utilities
:p.Group: Utilities
:p.2 Areas
:sl compact.
:li.   Archivers
:li.   OS/2 Programs
:esl.
:h2.Archivers
:p.
:hp2. Group&colon. Utilities,  Name&colon. Archivers:ehp2.
:i1.Archivers  {Utilities}
:lines align=left.
:font facename=Courier size=10x10.
============================================================
 Area 3 &colon. Archivers
============================================================
 Packers and unpackers.

:elines.
:font facename=default.
:dl break=fit tsize=40.
:dt.PKZ204G.EXE   202574 02-01-93 
:dd.PKZIP 2.04g&colon. the standard ZIP archiver
:dt.ARJ241A.EXE   227436 05-15-94 
:dd.ARJ 2.41a archiver
:dt.LHA213.EXE     49152 08-10-91 
:dd.LHA 2.13 archiver, free
:dt.UNZ512X3.EXE  144896 05-01-94 
:dd.Info-ZIP UnZip 5.12 for DOS
:edl.

:h2.OS/2 Programs
:p.
:hp2. Group&colon. Utilities,  Name&colon. OS/2 Programs:ehp2.
:i1.OS/2 Programs  {Utilities}
:lines align=left.
:font facename=Courier size=10x10.
============================================================
 Area 4 &colon. OS/2 Programs
============================================================
 Programs for OS/2 Warp.

:elines.
:font facename=default.
:dl break=fit tsize=40.
:dt.4OS2V25.ZIP   379810 04-20-95 
:dd.4OS2 2.5 command processor for OS/2
:dt.&per.INIMAINT      10240 12-01-94 
:dd.INI file maintenance, shareware
:dt.PMVIEW85.ZIP  622330 05-30-95*
:dd.PMView 0.85, image viewer for PM
:edl.


:h1._group undefined
:p.Group: _group undefined
:p.1 Areas
:sl compact.
:li.   Sysop Uploads
:esl.
:h2.Sysop Uploads
:p.
:hp2. Group&colon. _group undefined,  Name&colon. Sysop Uploads:ehp2.
:i1.Sysop Uploads  {_group undefined}
:lines align=left.
:font facename=Courier size=10x10.
============================================================
 Area 5 &colon. Sysop Uploads
============================================================
 Files waiting to be checked.

:elines.
:font facename=default.
:dl break=fit tsize=40.
:dt.NEWFILE1.ZIP    1024 06-18-95 
:dd.(no description yet)
:edl.


:h1.Trailer
:lines align=left.
:font facename=Courier size=10x10.
:p.

------------------------------------------------------------
 Total&colon. 13 files in 5 areas, 2.6 MB
 Thanks for calling The Harbour Light BBS!
:elines.

:euserdoc.